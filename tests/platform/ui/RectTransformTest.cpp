#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ReferenceSpace.h"

#include "tests/platform/ui/UiFixture.h"

using engine::Vec2;
using engine::ui::Rect;
using engine::ui::RectTransform;

namespace {

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

class RectTransformTest : public UiFixture {
protected:
    RectTransform& Element(const std::string& name, engine::GameObject* parent = nullptr) {
        return e.scene().CreateObject(name, &(parent ? *parent : *canvas).transform()).AddComponent<RectTransform>();
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInTheCanvas) {
    // Expected rectangles on the reference canvas, y down from the top-left.
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect reference;
    };
    const std::vector<Case> cases = {
        {"defaults: a 100 box in the middle", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}, {0, 0}, {490, 910, 100, 100}},
        {"bottom-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {10, 1800, 200, 100}},
        {"top-right corner, moved in", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {870, 20, 200, 100}},
        {"top bar stretched across, 20 in", {0, 1}, {1, 1}, {.5f, 1}, {-40, 200}, {0, 0}, {20, 0, 1040, 200}},
        {"the pivot is what lands on the anchor", {.5f, .5f}, {.5f, .5f}, {0, 1}, {100, 100}, {0, 0}, {540, 960, 100, 100}},
        {"full stretch, inset", {0, 0}, {1, 1}, {.5f, .5f}, {-60, -80}, {-10, -10}, {20, 50, 1020, 1840}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = Element(c.name);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.anchoredPosition = c.anchoredPosition;
        ExpectRect(rt.GetReferenceRect(), c.reference, c.name);
        // The default 540×960 screen is the reference canvas at half size, y flipped.
        const Rect& r = c.reference;
        ExpectRect(rt.GetScreenRect(), {r.x / 2, 960 - (r.y + r.height) / 2, r.width / 2, r.height / 2}, c.name);
        ExpectRect(rt.rect(), {-c.pivot.x * r.width, -c.pivot.y * r.height, r.width, r.height}, c.name);
    }
}

TEST_F(RectTransformTest, SettingOneOffsetMovesThatCornerOnly) {
    for (Vec2 pivot : {Vec2(0, 0), Vec2(.5f, .5f), Vec2(1, .25f)}) {
        RectTransform& rt = Element("Panel");
        rt.anchorMin = {.2f, .3f};   // anchor box from (216, 576) to (648, 1728), y up
        rt.anchorMax = {.6f, .9f};
        rt.pivot = pivot;
        rt.sizeDelta = {30, -10};
        rt.anchoredPosition = {5, 7};
        const Vec2 keptMax = rt.offsetMax();
        const Rect before = rt.GetReferenceRect();

        rt.SetOffsetMin({11, -13});
        EXPECT_NEAR(rt.offsetMin().x, 11, 1e-4f);
        EXPECT_NEAR(rt.offsetMin().y, -13, 1e-4f);
        EXPECT_NEAR(rt.offsetMax().x, keptMax.x, 1e-4f);
        EXPECT_NEAR(rt.offsetMax().y, keptMax.y, 1e-4f);
        Rect r = rt.GetReferenceRect();
        EXPECT_NEAR(r.xMin(), 216 + 11, 1e-3f);                  // left edge from the lower-left anchor
        EXPECT_NEAR(r.yMax(), 1920 - (576 - 13), 1e-3f);          // bottom edge (y down)
        EXPECT_NEAR(r.xMax(), before.xMax(), 1e-3f);             // the other corner stays
        EXPECT_NEAR(r.yMin(), before.yMin(), 1e-3f);

        rt.SetOffsetMax({-3, 4});
        r = rt.GetReferenceRect();
        EXPECT_NEAR(r.xMax(), 648 - 3, 1e-3f);
        EXPECT_NEAR(r.yMin(), 1920 - (1728 + 4), 1e-3f);
        EXPECT_NEAR(r.xMin(), 216 + 11, 1e-3f);
        EXPECT_NEAR(rt.offsetMin().y, -13, 1e-4f);
        e.scene().Destroy(rt.gameObject());
    }
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParentsPositionAndScale) {
    RectTransform& panel = Element("Panel");         // 600×800 in the middle: x 240..840, y 560..1360 (up)
    panel.sizeDelta = {600, 800};
    RectTransform& inner = Element("Inner", &panel.gameObject());
    inner.Stretch();
    inner.SetOffsetMin({10, 10});
    inner.SetOffsetMax({-10, -10});
    // A plain object between two rectangles is stepped over: the badge lays out in Inner.
    engine::GameObject& group = e.scene().CreateObject("Group", &inner.transform());
    RectTransform& badge = Element("Badge", &group);
    badge.anchorMin = badge.anchorMax = {1, 0};
    badge.pivot = {1, 0};
    badge.sizeDelta = {100, 50};
    badge.anchoredPosition = {-5, 5};

    ExpectRect(inner.GetReferenceRect(), {250, 570, 580, 780}, "inner");
    ExpectRect(badge.GetReferenceRect(), {725, 1295, 100, 50}, "badge");

    panel.anchoredPosition = {100, 0};
    ExpectRect(badge.GetReferenceRect(), {825, 1295, 100, 50}, "moved with the panel");

    // Scaling the panel scales everything in it about the panel's pivot, now at (640, 960) up.
    panel.transform().SetLocalScale({2, 2, 1});
    ExpectRect(inner.GetReferenceRect(), {60, 180, 1160, 1560}, "inner, panel zoomed");
    ExpectRect(badge.GetReferenceRect(), {1010, 1630, 200, 100}, "badge, panel zoomed");
    ExpectRect(badge.rect(), {-100, 0, 100, 50}, "its own rectangle is unscaled");
    EXPECT_NEAR(badge.GetScreenScale().x, 1, 1e-5f) << "2 zoom × 0.5 canvas scale";

    // A tween's local position shifts the element in its parent's units, so it is doubled too.
    badge.transform().SetLocalPosition({0, 20, 0});
    EXPECT_NEAR(badge.GetReferenceRect().y, 1630 - 40, 1e-3f);

    // The canvas's own rectangle is always the whole reference canvas.
    auto& canvasRect = *canvas->GetComponent<RectTransform>();
    canvasRect.sizeDelta = {5, 5};
    canvasRect.anchoredPosition = {300, 300};
    ExpectRect(canvasRect.GetReferenceRect(), {0, 0, 1080, 1920}, "canvas");
}

TEST_F(RectTransformTest, TheCanvasFollowsPhoneShapesAndLetterboxesWiderOnes) {
    struct Case {
        int width, height;
        float canvasHeight;   // reference units: 1080 wide, as tall as the shape makes it
        Rect area;            // screen pixels the canvas covers, origin bottom-left
    };
    const std::vector<Case> cases = {
        {540, 960, 1920, {0, 0, 540, 960}},              // 9:16
        {540, 1170, 2340, {0, 0, 540, 1170}},            // 19.5:9: taller, edge to edge
        {720, 1600, 2400, {0, 0, 720, 1600}},            // 20:9
        {1920, 1080, 1920, {656.25f, 0, 607.5f, 1080}},  // landscape: a centred 9:16 box
        {1000, 1000, 1920, {218.75f, 0, 562.5f, 1000}},  // square: the same
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        const float scale = c.area.width / 1080;
        EXPECT_NEAR(engine::ui::ReferenceSpace::Height(), c.canvasHeight, 1e-2f) << what;
        ExpectRect(canvas->GetComponent<RectTransform>()->GetScreenRect(), c.area, what);

        // A square in the middle stays square and in the middle of the canvas.
        RectTransform& square = Element("Square");
        square.sizeDelta = {200, 200};
        const Rect r = square.GetScreenRect();
        EXPECT_NEAR(r.width, 200 * scale, 1e-3f) << what;
        EXPECT_NEAR(r.height, r.width, 1e-3f) << what << ": a square stays square";
        EXPECT_NEAR(r.center().x, c.width / 2.0f, 1e-3f) << what;
        EXPECT_NEAR(r.center().y, c.height / 2.0f, 1e-3f) << what;

        // Anchored to the top and bottom edges, a bar meets the screen's edges at every phone shape.
        RectTransform& top = Element("Top");
        top.anchorMin = top.anchorMax = top.pivot = {0.5f, 1};
        RectTransform& bottom = Element("Bottom");
        bottom.anchorMin = bottom.anchorMax = bottom.pivot = {0.5f, 0};
        EXPECT_NEAR(top.GetScreenRect().yMax(), c.area.yMax(), 1e-2f) << what;
        EXPECT_NEAR(bottom.GetScreenRect().yMin(), c.area.yMin(), 1e-2f) << what;
        EXPECT_NEAR(top.GetReferenceRect().y, 0, 1e-2f) << what;
        EXPECT_NEAR(bottom.GetReferenceRect().yMax(), c.canvasHeight, 1e-2f) << what;

        // The screen point of the square's top-right corner is (100, 100) from its pivot.
        Vec2 local;
        ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(square, r.max(), nullptr, local)) << what;
        EXPECT_NEAR(local.x, 100, 1e-2f) << what;
        EXPECT_NEAR(local.y, 100, 1e-2f) << what;
        for (RectTransform* t : {&square, &top, &bottom}) e.scene().Destroy(t->gameObject());
    }
}

TEST_F(RectTransformTest, AKeepClearCanvasLaysOutAboveTheReservedStrip) {
    engine::Screen::SetSize(540, 1170);
    canvas->GetComponent<engine::ui::Canvas>()->keepClearOfReserve = true;
    RectTransform& bottom = Element("Bottom");
    bottom.anchorMin = bottom.anchorMax = bottom.pivot = {0.5f, 0};
    RectTransform& top = Element("Top");
    top.anchorMin = top.anchorMax = top.pivot = {0.5f, 1};
    for (float reserved : {0.0f, 150.0f}) {
        engine::ui::ReferenceSpace::SetReservedBottom(reserved);
        EXPECT_NEAR(bottom.GetReferenceRect().yMax(), 2340 - reserved, 1e-2f) << reserved;
        EXPECT_NEAR(top.GetReferenceRect().y, 0, 1e-2f) << reserved << ": the top stays at the top";
    }
    // Nonsense reads as no strip, and no strip takes more than half the canvas.
    for (float bad : {-5.0f, std::nanf(""), 1e9f}) {
        engine::ui::ReferenceSpace::SetReservedBottom(bad);
        const float got = engine::ui::ReferenceSpace::ReservedBottom();
        EXPECT_TRUE(got >= 0 && got <= 960) << bad;
    }
    engine::ui::ReferenceSpace::SetReservedBottom(0);
}

TEST_F(RectTransformTest, LocalPointsAreRelativeToThePivotAndFailOnlyWhenScaledToNothing) {
    RectTransform& corner = Box("Corner", {300, 300}, {200, 100});
    corner.pivot = {0, 0};   // the pivot stays at reference (300, 300); the box now spans x 300..500, y 200..300
    Vec2 local{-1, -1};
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(corner, At({350, 280}), nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f) << "y up";

    // Mirrored: local x runs the other way, the area (x 100..300 now) is kept.
    corner.transform().SetLocalScale({-1, 1, 1});
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(corner, At({250, 280}), nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(corner, At({250, 280})));

    // Zoomed to nothing (a pop-up before it opens): no local point, and nothing is covered.
    corner.transform().SetLocalScale({0, 1, 1});
    local = {7, 7};
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(corner, At({300, 280}), nullptr, local));
    EXPECT_EQ(local, Vec2(7, 7)) << "left untouched on failure";
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(corner, At({300, 280})));
}

}  // namespace
