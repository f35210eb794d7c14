/*
 * Builds small canvas trees and checks the quads and batches that a UiDrawList makes of them:
 * their order, shapes, fills, glyphs and clips. A test sets up elements through the fixture and
 * the helpers here, builds the list, changes something and builds again, so what the list keeps
 * between builds is tested along with its output. Sizes are given in reference units while quads
 * are in screen pixels, y up. The default screen shows 0.5 pixels a unit, which is why many
 * expected numbers are half of those set on the elements.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "platform/text/FontAtlas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/core/Log.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

using engine::UiDrawList;
using engine::Vec2;
using engine::ui::Rect;
using engine::ui::RectTransform;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One list serves all the builds of a test. gtest makes a new fixture for each test, so nothing
// the list remembers passes from one test to the next.
class UiDrawListTest : public UiFixture {
protected:
    // Rebuilds the shared list from the scene as it stands and returns a reference into it, so a
    // test that compares two builds has to copy the first. With the default empty query a named
    // texture is drawn without being asked for; the test of raw images relies on that.
    const std::vector<UiDrawList::Quad>& Build(const UiDrawList::TextureQuery& hasTexture = {}) {
        list.Build(e.scene(), engine::FontAtlas::Default(), hasTexture);
        return list.quads();
    }
    // Gives one name for each quad, not for each element: an image appears once, while a label
    // appears once for each letter drawn, so "HI" on Caption gives Caption twice.
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (const UiDrawList::Quad& q : Build()) names.push_back(q.graphic->gameObject().name);
        return names;
    }
    // Dereferences the component unchecked, so the element must carry an Image, as those made by
    // Box do.
    engine::ui::Image& ImageOf(RectTransform& rt) { return *rt.GetComponent<engine::ui::Image>(); }
    /// A label box (no image) with its centre at `center` on the reference canvas.
    engine::ui::Text& Label(const std::string& name, Vec2 center, Vec2 size, const std::string& text, int fontSize = 40) {
        engine::GameObject& o = e.scene().CreateObject(name, &canvas->transform());
        auto& rt = o.AddComponent<RectTransform>();
        // Anchored to the canvas's top left corner. Reference y counts downwards while the
        // transform's y counts upwards, hence the sign change: a centre of (540, 960) becomes the
        // anchored position (540, -960).
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.anchoredPosition = {center.x, -center.y};
        rt.sizeDelta = size;
        auto& t = o.AddComponent<engine::ui::Text>();
        t.text = text;
        t.fontSize = fontSize;
        return t;
    }
    engine::ui::RawImage& Picture(const std::string& name, const std::string& texture) {
        engine::GameObject& o = e.scene().CreateObject(name, &canvas->transform());
        // Only the size is set, so pictures made here lie on top of each other. That suits tests
        // of runs and texture windows, which do not look at positions.
        o.AddComponent<RectTransform>().sizeDelta = {200, 200};
        auto& raw = o.AddComponent<engine::ui::RawImage>();
        raw.texture = texture;
        return raw;
    }

    // Its quads and batches describe the latest build, so batches() has to be read after the Build
    // it is meant to check and before the next one.
    UiDrawList list;
};

/// The bounds of all quads of one graphic.
Rect Bounds(const std::vector<UiDrawList::Quad>& quads) {
    // The bounds start inside out so that the first quad replaces all four values. The input must
    // therefore hold at least one quad; an empty one would leave the starting values in the
    // result.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UiDrawList::Quad& q : quads) {
        x0 = std::min(x0, q.rect.xMin()), y0 = std::min(y0, q.rect.yMin());
        x1 = std::max(x1, q.rect.xMax()), y1 = std::max(y1, q.rect.yMax());
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// ---- order ----

TEST_F(UiDrawListTest, CanvasesDrawBySortingOrderThenCreationAndGraphicsInChildOrder) {
    // OffCanvas gets the highest order of all, 9, so its picture would come last in the list if
    // switching the canvas off did not remove it.
    engine::GameObject& top = MakeCanvas("TopCanvas", 5);
    engine::GameObject& late = MakeCanvas("LateCanvas", 0);
    engine::GameObject& off = MakeCanvas("OffCanvas", 9);
    off.GetComponent<engine::ui::Canvas>()->SetEnabled(false);

    RectTransform& parent = Box("Parent", {300, 300}, {200, 200});
    Box("Child", {50, 50}, {60, 60}, &parent.gameObject());
    Box("Sibling", {350, 350}, {200, 200});
    // From here to NoRect each element fails to draw for a different reason: an inactive object, a
    // disabled component, zero alpha, zero width, and no RectTransform to give it an area.
    Box("Hidden", {300, 300}, {200, 200}).gameObject().SetActive(false);
    ImageOf(Box("Disabled", {300, 300}, {200, 200})).SetEnabled(false);
    ImageOf(Box("Invisible", {300, 300}, {200, 200})).color.a = 0;   // a hit area, not a picture
    ImageOf(Box("NoArea", {300, 300}, {0, 200}));
    e.scene().CreateObject("NoRect", &canvas->transform()).AddComponent<engine::ui::Image>();
    Box("OnTop", {320, 320}, {200, 200}, &top);
    Box("Late", {330, 330}, {200, 200}, &late);
    Box("Ghost", {330, 330}, {200, 200}, &off);
    // A canvas nested in the first draws its own graphics, once, at its own order.
    engine::GameObject& nested = e.scene().CreateObject("Nested", &canvas->transform());
    nested.AddComponent<engine::ui::Canvas>().sortingOrder = 7;
    nested.AddComponent<RectTransform>().Stretch();
    Box("InNested", {300, 300}, {100, 100}, &nested);

    // A parent draws before its child and the child before the parent's next sibling. After the
    // fixture's canvas come Late at order 0, OnTop at 5 and InNested at 7. Nested is a child of
    // the first canvas, yet its box appears once and at the nested canvas's own place.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Parent", "Child", "Sibling", "Late", "OnTop", "InNested"}));
}

TEST_F(UiDrawListTest, OverlappingCanvasesOfEqualOrderStayInCreationOrderWhateverWasSwitchedOffAndOn) {
    // The canvases the list draws are kept as they are switched on, so one switched off and on
    // again rejoins behind the others; it must still draw under the canvas created after it.
    engine::GameObject& later = MakeCanvas("LaterCanvas");
    Box("Under", {300, 300}, {200, 200});
    Box("Over", {320, 320}, {200, 200}, &later);
    const std::vector<std::string> expected{"Under", "Over"};
    ASSERT_EQ(DrawnNames(), expected);

    engine::ui::Canvas& first = *canvas->GetComponent<engine::ui::Canvas>();
    // Builds while the canvas is off, so that the list sees it leave and has to sort it back in on
    // the next build.
    first.SetEnabled(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Over"}));
    first.SetEnabled(true);
    EXPECT_EQ(DrawnNames(), expected);
    // The same through the object instead of the component, and with no build between, so the list
    // meets only the end state.
    canvas->SetActive(false);
    canvas->SetActive(true);
    EXPECT_EQ(DrawnNames(), expected);

    // Destroyed, it goes at once, though it leaves the list only with the frame's end.
    e.scene().Destroy(*canvas);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Over"}));
    e.Frame(kDt);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Over"}));
}

TEST_F(UiDrawListTest, WhatEachObjectDrawsFollowsItsComponentsFromOneBuildToTheNext) {
    // The list keeps what it found on each object between builds; every change of components or
    // children must show in the next build, including a destroyed graphic replaced at once.
    engine::GameObject& panel = Box("Panel", {540, 500}, {400, 400}).gameObject();
    Box("Badge", {100, 100}, {80, 80}, &panel);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Panel", "Badge"}));

    // The caption is built once without a graphic, so the list has already looked at it and found
    // nothing. The Text added afterwards must still be noticed.
    engine::GameObject& caption = e.scene().CreateObject("Caption", &panel.transform());
    caption.AddComponent<RectTransform>().sizeDelta = {300, 80};
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Panel", "Badge"})) << "no graphic yet";
    caption.AddComponent<engine::ui::Text>().text = "HI";
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Panel", "Badge", "Caption", "Caption"}));

    // A picture swapped for another kind within one frame: the old one stops drawing at once.
    e.scene().Destroy(ImageOf(*panel.GetComponent<RectTransform>()));
    auto& raw = panel.AddComponent<engine::ui::RawImage>();
    raw.color = {1, 0, 0, 1};
    // Four quads: the panel, the badge and the two letters of the caption. The raw image has to
    // take the panel's place at the front while the destroyed image is still waiting for the
    // frame's end.
    std::vector<UiDrawList::Quad> quads = Build();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].graphic, &raw);
    // Releasing the old image is a second change to the same object, and the list must not lose
    // the new graphic over it.
    e.Frame(kDt);   // the image is released
    quads = Build();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].graphic, &raw);

    // A child that leaves and comes back, and a mask added to the panel.
    engine::GameObject& badge = panel.transform().Find("Badge")->gameObject();
    badge.SetActive(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Panel", "Caption", "Caption"}));
    badge.SetActive(true);
    // The badge returns to its place among the children, before the caption, and not to the end.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Panel", "Badge", "Caption", "Caption"}));
    // The mask sits on the panel itself, so the panel's own picture, the badge and the letters are
    // all expected to be clipped.
    panel.AddComponent<engine::ui::RectMask2D>();
    for (const UiDrawList::Quad& q : Build()) EXPECT_TRUE(q.clipped) << q.graphic->gameObject().name;
}

TEST_F(UiDrawListTest, AWrappedLabelIsFittedAgainWhenItsTextOrBoxChanges) {
    engine::ui::Text& label = Label("Story", {540, 960}, {300, 800}, "ONE TWO THREE FOUR", 50);
    label.wrap = true;
    // Counts lines by the bottom edges of the glyph quads, rounded to steps of 5 pixels so that
    // small differences between letters do not count. At font size 50 a line is 25 pixels high
    // here, so neighbouring lines lie about five steps apart.
    const auto rows = [&] {
        std::set<int> r;
        for (const UiDrawList::Quad& q : Build()) r.insert(static_cast<int>(std::lround(q.rect.yMin() / 5)));
        return r.size();
    };
    // This build comes first so that a fitted text exists before the box and then the text change;
    // without it a stale fit could not show.
    const size_t narrow = rows();
    EXPECT_GE(narrow, 2u);
    label.GetComponent<RectTransform>()->sizeDelta = {1000, 800};
    EXPECT_EQ(rows(), 1u) << "a wider box takes the words on one line";
    label.text = "ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN ELEVEN TWELVE";
    EXPECT_GE(rows(), 2u) << "a longer text wraps again";
    size_t letters = 0;
    // Adds 1 for each character that is not a space, since spaces make no quads.
    for (char c : label.text) letters += c != ' ';
    EXPECT_EQ(Build().size(), letters);
}

TEST_F(UiDrawListTest, TheLastQuadDrawnOverAPointIsTheElementThePointerHits) {
    engine::GameObject& top = MakeCanvas("TopCanvas", 2);
    // On the reference canvas A covers 250 to 550 both ways, its child 340 to 460, B 330 to 630
    // and C, on the higher canvas, 410 to 710.
    RectTransform& a = Box("A", {400, 400}, {300, 300});
    Box("AChild", {150, 150}, {120, 120}, &a.gameObject());
    Box("B", {480, 480}, {300, 300});
    Box("C", {560, 560}, {300, 300}, &top);
    // A canvas without graphics, ordered between the two others, must upset neither the drawing
    // nor the raycast.
    MakeCanvas("Empty", 1);
    const std::vector<UiDrawList::Quad>& quads = Build();
    // The points lie in turn on A alone, where B covers A and its child, where C covers A and B,
    // where C covers B, and once more on B over the child, just left of C.
    for (Vec2 reference : {Vec2{300, 300}, Vec2{400, 400}, Vec2{480, 480}, Vec2{620, 620}, Vec2{390, 420}}) {
        const Vec2 screen = At(reference);
        std::vector<engine::ui::Graphic*> hits;
        events->RaycastAll(events->CreatePointerEvent(screen), hits);
        const engine::Behaviour* drawnOnTop = nullptr;
        for (const UiDrawList::Quad& q : quads) {
            // Later quads paint over earlier ones, so each match replaces the one before and the
            // last to contain the point is what the player sees.
            if (q.rect.Contains(screen)) drawnOnTop = q.graphic;
        }
        // Stops the test before front() is called on an empty vector, which is undefined.
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(drawnOnTop, hits.front()) << "at " << reference.x << ", " << reference.y;
    }
}

// ---- pictures ----

TEST_F(UiDrawListTest, ImagesSitOnTheirScreenRectanglesUndistortedInAnyWindow) {
    struct Screen {
        int w, h;
    };
    for (Screen s : {Screen{540, 960}, Screen{1920, 1080}, Screen{1080, 1920}, Screen{800, 800}}) {
        engine::Screen::SetSize(s.w, s.h);
        // Must be read after SetSize, as it follows the window. In the 540 by 960 window it is
        // 0.5, making the 300 unit dot 150 pixels wide; at 1920 by 1080 it is 0.5625, making it
        // 168.75.
        const float scale = engine::ui::ReferenceSpace::Scale();
        RectTransform& panel = Box("Panel", {540, 600}, {800, 500});
        ImageOf(panel).sprite = "rounded";
        RectTransform& chip = Box("Chip", {200, 200}, {30, 30});
        ImageOf(chip).sprite = "rounded";
        RectTransform& dot = Box("Dot", {540, 1200}, {300, 300});
        ImageOf(dot).sprite = "circle";

        const std::vector<UiDrawList::Quad>& quads = Build();
        ASSERT_EQ(quads.size(), 3u);
        const std::string at = std::to_string(s.w) + "x" + std::to_string(s.h);
        EXPECT_EQ(quads[0].rect, panel.GetScreenRect()) << at;
        EXPECT_EQ(quads[0].shape, UiDrawList::Shape::Rounded);
        EXPECT_NEAR(quads[0].radius, UiDrawList::kPanelRadius * scale, 1e-3f) << at;
        EXPECT_NEAR(quads[1].radius, 15 * scale, 1e-3f) << at << ": a small chip's corners stop at a half-circle";
        EXPECT_NEAR(quads[2].rect.width, quads[2].rect.height, 1e-3f) << at << ": a circle stays round";
        EXPECT_NEAR(quads[2].rect.width, 300 * scale, 1e-3f) << at;
        // Each window size gets fresh elements. Left alive, the three old ones would add to the
        // next round's quads and break the count of three.
        for (auto* rt : {&panel, &chip, &dot}) e.scene().Destroy(rt->gameObject());
        e.Frame(kDt);
    }
}

TEST_F(UiDrawListTest, SpriteNamesChooseTheirShapesAndUnknownOnesDrawAsRectanglesLoggedOnce) {
    struct Case {
        const char* sprite;
        UiDrawList::Shape shape;
    };
    const Case cases[] = {{"", UiDrawList::Shape::Rect},           {"square", UiDrawList::Shape::Rect},
                          {"rounded", UiDrawList::Shape::Rounded}, {"circle", UiDrawList::Shape::Circle},
                          {"ring", UiDrawList::Shape::Ring},       {"knob", UiDrawList::Shape::Knob},
                          {"pad", UiDrawList::Shape::Pad},         {"Rounded-typo", UiDrawList::Shape::Rect}};
    // Each case makes one box and each box one quad, in creation order, so quads[i] belongs to
    // cases[i] and the ring is at index 4.
    for (const Case& c : cases) ImageOf(Box(c.sprite, {540, 960}, {300, 300})).sprite = c.sprite;
    // Cleared before the first build so that the count below holds only the lines these two builds
    // write.
    engine::Log::ClearLines();
    const std::vector<UiDrawList::Quad>& quads = Build();
    ASSERT_EQ(quads.size(), std::size(cases));
    for (size_t i = 0; i < quads.size(); ++i) EXPECT_EQ(quads[i].shape, cases[i].shape) << cases[i].sprite;
    EXPECT_GT(quads[4].thickness, 0) << "the ring has a band";
    EXPECT_LT(quads[4].thickness, quads[4].rect.width / 4);
    // The misspelt name is met again in this second build. One line in total shows that the
    // warning is given once, not once a build.
    Build();
    int warnings = 0;
    for (const std::string& line : engine::Log::Lines()) warnings += line.find("Rounded-typo") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(UiDrawListTest, ShapeTouchesReachTheQuadInPixelsAndTheDefaultsDrawThePlainSprite) {
    // The default screen is half the reference canvas: 0.5 pixels a unit.
    RectTransform& box = Box("Badge", {540, 960}, {400, 120});   // 200 × 60 pixels
    engine::ui::Image& image = ImageOf(box);
    image.sprite = "rounded";
    // The alpha of 0.8 matters further down: outline, shadow and gradient are expected to be
    // multiplied by it.
    image.color = {0.5f, 0.4f, 0.2f, 0.8f};
    // Taken by value, because the builds that follow refill the list.
    UiDrawList::Quad plain = Build().at(0);
    EXPECT_NEAR(plain.radius, UiDrawList::kPanelRadius * 0.5f, 1e-4f);
    EXPECT_EQ(plain.color, image.color);
    EXPECT_EQ(plain.colorBottom, image.color) << "no gradient";
    EXPECT_EQ(plain.outlineWidth, 0);
    EXPECT_EQ(plain.shadowColor.a, 0);
    EXPECT_EQ(plain.DrawnRect(), plain.rect);

    // Corner radii: the image's own, capped at a pill; a plain rectangle given one is rounded.
    struct Radius {
        const char* sprite;
        float units;
        UiDrawList::Shape shape;
        float pixels;
    };
    // The box is 200 by 60 pixels, so a radius can reach 30, half the short side. 10 units give 5
    // pixels, 60 give exactly 30, and a million stops there. Zero makes square corners but keeps
    // the rounded shape. On the plain sprite 20 units switch it to rounded while -1 leaves it a
    // rectangle, and a NaN falls back to the panel's default radius.
    for (const Radius& c : {Radius{"rounded", 10, UiDrawList::Shape::Rounded, 5}, Radius{"rounded", 60, UiDrawList::Shape::Rounded, 30},
                            Radius{"rounded", 1e6f, UiDrawList::Shape::Rounded, 30}, Radius{"rounded", 0, UiDrawList::Shape::Rounded, 0},
                            Radius{"", 20, UiDrawList::Shape::Rounded, 10}, Radius{"", -1, UiDrawList::Shape::Rect, 0},
                            Radius{"rounded", std::nanf(""), UiDrawList::Shape::Rounded, UiDrawList::kPanelRadius * 0.5f}}) {
        image.sprite = c.sprite;
        image.cornerRadius = c.units;
        const UiDrawList::Quad q = Build().at(0);
        EXPECT_EQ(q.shape, c.shape) << c.sprite << " " << c.units;
        EXPECT_NEAR(q.radius, c.pixels, 1e-4f) << c.sprite << " " << c.units;
    }

    // Outline, shadow and gradient in pixels, faded with the image.
    image.sprite = "rounded";
    image.cornerRadius = 60;
    image.outlineWidth = 8;
    image.outlineColor = {1, 1, 1, 1};
    image.shadowColor = {0, 0, 0, 0.5f};
    // Y points up, so -10 units put the shadow 5 pixels below the shape.
    image.shadowOffset = {4, -10};
    image.shadowBlur = 12;
    // The gradient multiplies the image's colour. Red becomes 0.5 · 1.5 = 0.75 at the top and 0.5
    // · 0.5 = 0.25 at the bottom, green 0.4 · 2 = 0.8 at the top, and the bottom alpha 0.8 · 0.5 =
    // 0.4.
    image.gradientTop = {1.5f, 2, 1, 1};
    image.gradientBottom = {0.5f, 0.5f, 0.5f, 0.5f};
    const UiDrawList::Quad q = Build().at(0);
    EXPECT_EQ(q.rect, box.GetScreenRect()) << "the shape keeps the element's rectangle";
    EXPECT_NEAR(q.outlineWidth, 4, 1e-4f);
    EXPECT_NEAR(q.outlineColor.a, 0.8f, 1e-5f);
    EXPECT_NEAR(q.shadowColor.a, 0.4f, 1e-5f);
    EXPECT_EQ(q.shadowOffset, Vec2(2, -5));
    EXPECT_NEAR(q.shadowBlur, 6, 1e-4f);
    EXPECT_NEAR(q.color.r, 0.75f, 1e-5f);
    EXPECT_NEAR(q.color.g, 0.8f, 1e-5f);
    EXPECT_NEAR(q.colorBottom.r, 0.25f, 1e-5f);
    EXPECT_NEAR(q.colorBottom.a, 0.4f, 1e-5f);
    // The drawn rectangle must hold both the shape and its moved, blurred shadow. It reaches at
    // least 2 + 6 pixels past the right edge and 5 + 6 below the bottom one, while the downward
    // shift must not pull the top edge in.
    const Rect drawn = q.DrawnRect();
    EXPECT_LE(drawn.xMin(), q.rect.xMin());
    EXPECT_GE(drawn.xMax(), q.rect.xMax() + 2 + 6);
    EXPECT_LE(drawn.yMin(), q.rect.yMin() - 5 - 6);
    EXPECT_GE(drawn.yMax(), q.rect.yMax()) << "the shape itself stays inside";
    ASSERT_EQ(list.batches().size(), 1u) << "touches do not cut the run";

    // A shadow peeking in from an element just off the screen's foot is still drawn.
    Box("Below", {540, 1925}, {400, 8});
    engine::ui::Image& below = *e.scene().Find("Below")->GetComponent<engine::ui::Image>();
    below.shadowColor = {0, 0, 0, 1};
    below.shadowOffset = {0, 40};
    EXPECT_EQ(Build().size(), 2u);

    // Stray values draw the plain shape, never a quad covering the world.
    e.scene().Destroy(below.gameObject());
    e.Frame(kDt);
    image.outlineWidth = std::nanf("");
    // A blur this large has to be limited. The last check lets the drawn rectangle be at most 2880
    // pixels wider than the shape, three times the screen's height.
    image.shadowBlur = 1e30f;
    image.gradientTop = {std::nanf(""), 1, 1, 1};
    const UiDrawList::Quad odd = Build().at(0);
    EXPECT_EQ(odd.outlineWidth, 0);
    EXPECT_TRUE(std::isfinite(odd.color.r) && odd.color.r >= 0 && odd.color.r <= 1);
    EXPECT_LE(odd.DrawnRect().width, q.rect.width + 3 * 960);
}

TEST_F(UiDrawListTest, FilledImagesAreCutFromTheirOrigin) {
    using Method = engine::ui::Image::FillMethod;
    RectTransform& box = Box("Fill", {540, 960}, {400, 200});   // 200 × 100 pixels on the default screen
    engine::ui::Image& image = ImageOf(box);
    image.type = engine::ui::Image::Type::Filled;

    // Linear fills: the edge they grow from, the direction and the length filled.
    struct Linear {
        Method method;
        int origin;
        // Both are in pixels, with the start measured from the centre of the rectangle.
        Vec2 from, direction;
        float length;
    };
    // The rectangle reaches 100 pixels from its centre sideways and 50 up and down. Filling 0.3 of
    // it gives 60 pixels across or 30 up. Origin 1 starts at the opposite edge and turns the
    // direction round, while the length stays positive.
    for (const Linear& c : {Linear{Method::Horizontal, 0, {-100, 0}, {1, 0}, 60}, Linear{Method::Horizontal, 1, {100, 0}, {-1, 0}, 60},
                            Linear{Method::Vertical, 0, {0, -50}, {0, 1}, 30}, Linear{Method::Vertical, 1, {0, 50}, {0, -1}, 30}}) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = 0.3f;
        const std::vector<UiDrawList::Quad>& quads = Build();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].fill, UiDrawList::Fill::Linear);
        EXPECT_NEAR(quads[0].fillOrigin.x, c.from.x, 1e-3f) << c.origin;
        EXPECT_NEAR(quads[0].fillOrigin.y, c.from.y, 1e-3f) << c.origin;
        EXPECT_EQ(quads[0].fillDirection, c.direction) << c.origin;
        EXPECT_NEAR(quads[0].fillLength, c.length, 1e-3f) << c.origin;
    }

    // The revive countdown: from the bottom, clockwise (negative on screen, y up).
    image.fillMethod = Method::Radial360;
    image.fillOrigin = 0;
    image.fillClockwise = true;
    image.fillAmount = 0.25f;
    const UiDrawList::Quad countdown = Build().at(0);
    EXPECT_EQ(countdown.fill, UiDrawList::Fill::Radial);
    EXPECT_EQ(countdown.fillOrigin, Vec2(0, 0));
    // The start angle is checked by its cosine and sine, so -90 and 270 degrees pass alike; both
    // point straight down.
    EXPECT_NEAR(std::cos(countdown.fillStart), 0, 1e-5f);
    EXPECT_NEAR(std::sin(countdown.fillStart), -1, 1e-5f);
    // A quarter of a full turn is half of pi, and clockwise makes it negative.
    EXPECT_NEAR(countdown.fillSweep, -kPi / 2, 1e-5f);

    // Every radial origin and direction sweeps into the rectangle, about the right point.
    for (Method method : {Method::Radial90, Method::Radial180, Method::Radial360}) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool clockwise : {true, false}) {
                image.fillMethod = method;
                image.fillOrigin = origin;
                image.fillClockwise = clockwise;
                image.fillAmount = 0.5f;
                const UiDrawList::Quad q = Build().at(0);
                const std::string what = "method " + std::to_string(static_cast<int>(method)) + " origin " + std::to_string(origin) +
                                         (clockwise ? " clockwise" : " counter-clockwise");
                EXPECT_EQ(q.fillSweep < 0, clockwise) << what;
                // The angle a full fill would sweep. At the fill amount of 0.5 set above half of
                // it is expected: an eighth, a quarter or a half of a turn.
                const float span = method == Method::Radial90 ? kPi / 2 : method == Method::Radial180 ? kPi : 2 * kPi;
                EXPECT_NEAR(std::fabs(q.fillSweep), span / 2, 1e-5f) << what;
                // The turning point may lie on an edge or a corner but not outside. The extra
                // thousandth allows for rounding.
                EXPECT_LE(std::fabs(q.fillOrigin.x), 100.001f) << what;
                EXPECT_LE(std::fabs(q.fillOrigin.y), 50.001f) << what;
                // Just past the start and in the middle of the wedge, a step from the centre, lies inside.
                for (float along : {0.05f, 0.5f}) {
                    const float a = q.fillStart + q.fillSweep * along;
                    // With the turning point in the corner (-100, -50), a step of 10 pixels at
                    // 22.5 degrees ends near (-90.8, -46.2), inside. A wedge turned into the wrong
                    // quarter would end outside the rectangle.
                    const Vec2 p = q.fillOrigin + Vec2(std::cos(a), std::sin(a)) * 10.0f;
                    EXPECT_TRUE(std::fabs(p.x) < 100 && std::fabs(p.y) < 50) << what << " at " << along;
                }
            }
        }
    }

    // Nothing to fill draws nothing; full needs no cut; a stray origin does not break anything.
    image.fillMethod = Method::Radial360;
    // A NaN is neither above zero nor at or below it, so it is tried on its own beside zero and a
    // negative amount.
    for (float amount : {0.0f, -0.5f, std::nanf("")}) {
        image.fillAmount = amount;
        EXPECT_TRUE(Build().empty()) << amount;
    }
    for (float amount : {1.0f, 3.0f}) {
        image.fillAmount = amount;
        EXPECT_EQ(Build().at(0).fill, UiDrawList::Fill::None) << amount;
    }
    image.fillAmount = 0.5f;
    // An origin outside 0 to 3 must still yield a radial quad; which way it points is left open.
    image.fillOrigin = -7;
    EXPECT_EQ(Build().at(0).fill, UiDrawList::Fill::Radial);
}

// ---- text ----

TEST_F(UiDrawListTest, TextScalesWithTheCanvasAndKeepsItsShapeInALandscapeWindow) {
    engine::ui::Text& label = Label("Title", {540, 960}, {900, 200}, "PLAY", 80);
    const Rect portrait = Bounds(Build());
    const size_t glyphs = list.quads().size();
    EXPECT_EQ(glyphs, 4u);
    // Twice the default size both ways, so the scale goes from 0.5 to 1 and the 80 unit line from
    // 40 to 80 pixels.
    engine::Screen::SetSize(1080, 1920);
    const Rect doubled = Bounds(Build());
    EXPECT_NEAR(doubled.height, portrait.height * 2, 2.0f);
    EXPECT_NEAR(doubled.width, portrait.width * 2, 2.0f);
    engine::Screen::SetSize(1920, 1080);   // the canvas fits the height: 1080 / 1920 of the reference
    const Rect landscape = Bounds(Build());
    EXPECT_NEAR(landscape.width / landscape.height, portrait.width / portrait.height, 0.02f);
    // The line is fontSize reference units high: the letters' cap height is most of it.
    const float lineHeight = label.fontSize * engine::ui::ReferenceSpace::Scale();
    EXPECT_GT(landscape.height, 0.6f * lineHeight);
    EXPECT_LT(landscape.height, 1.1f * lineHeight);
}

TEST_F(UiDrawListTest, AlignmentPlacesTheLinesInTheLabelsRectangle) {
    using engine::ui::TextAlign;
    engine::ui::Text& label = Label("Label", {540, 960}, {800, 400}, "HH", 60);
    const Rect box = label.GetComponent<RectTransform>()->GetScreenRect();
    const float lh = 60 * engine::ui::ReferenceSpace::Scale();   // 30 pixels
    // The cast relies on the nine alignments being numbered row by row: a % 3 gives left, centre
    // or right, and a / 3 gives top, middle or bottom. Number 5 is thus right (5 % 3 = 2) in the
    // middle row (5 / 3 = 1). A new order in the enum would break this test.
    for (int a = 0; a < 9; ++a) {
        label.alignment = static_cast<TextAlign>(a);
        const Rect ink = Bounds(Build());
        // The gaps are signed: one turns negative when the glyph quads stick out of the box, so
        // the edge cases below compare absolute values.
        const float leftGap = ink.xMin() - box.xMin(), rightGap = box.xMax() - ink.xMax();
        const float bottomGap = ink.yMin() - box.yMin(), topGap = box.yMax() - ink.yMax();
        const std::string what = "alignment " + std::to_string(a);
        switch (a % 3) {
            case 0: EXPECT_LT(std::fabs(leftGap), 0.2f * lh) << what; break;
            case 1: EXPECT_NEAR(leftGap, rightGap, 0.1f * lh + 1) << what; break;
            case 2: EXPECT_LT(std::fabs(rightGap), 0.2f * lh) << what; break;
        }
        // The limit here is 10.5 pixels against 6 sideways, because letters do not fill the whole
        // height of their line.
        switch (a / 3) {
            case 0: EXPECT_LT(topGap, 0.35f * lh) << what; break;
            case 1: EXPECT_NEAR(topGap, bottomGap, 0.2f * lh + 1) << what; break;
            case 2: EXPECT_LT(bottomGap, 0.35f * lh) << what; break;
        }
        EXPECT_GT(topGap, -0.2f * lh) << what << ": the letters stay inside";
        EXPECT_GT(bottomGap, -0.2f * lh) << what;
    }
}

TEST_F(UiDrawListTest, WrappedTextStaysInsideItsWidthOnMoreLines) {
    const std::string sentence = "SWALLOW THE CITY BEFORE THE CLOCK RUNS OUT AND GROW BIGGER THAN EVERY RIVAL";
    engine::ui::Text& label = Label("Story", {540, 960}, {500, 800}, sentence, 50);
    const Rect box = label.GetComponent<RectTransform>()->GetScreenRect();
    // 50 units are 25 pixels here, so a quad may stick out 5 pixels on either side.
    const float pad = 50 * engine::ui::ReferenceSpace::Scale() * 0.2f;   // the glyph quads' margins
    label.wrap = false;
    // Shows first that the sentence is too long for the box; otherwise the checks on the wrapped
    // text would prove nothing.
    EXPECT_GT(Bounds(Build()).width, box.width) << "unwrapped, the line runs past the box";
    label.wrap = true;
    const std::vector<UiDrawList::Quad>& quads = Build();
    std::set<int> rows;
    for (const UiDrawList::Quad& q : quads) {
        EXPECT_GE(q.rect.xMin(), box.xMin() - pad);
        EXPECT_LE(q.rect.xMax(), box.xMax() + pad);
        // Quads of one line fall into the same 5 pixel step, so the size of the set is the number
        // of lines.
        rows.insert(static_cast<int>(std::lround(q.rect.yMin() / 5)));
    }
    EXPECT_GE(rows.size(), 3u);
    // Spaces at the breaks are dropped, nothing else is lost.
    size_t letters = 0;
    for (char c : sentence) letters += c != ' ';
    EXPECT_EQ(quads.size(), letters);
}

TEST_F(UiDrawListTest, WrapBreaksAtSpacesAndInsideWordsTooLongForALine) {
    engine::FontAtlas& atlas = engine::FontAtlas::Default();
    const float lh = 20;
    // The extra half pixel keeps rounding from pushing the fifth letter out, and is too little to
    // let a sixth one in.
    const float w = atlas.TextWidth("HHHHH", lh) + 0.5f;   // five letters fit a line
    struct Case {
        std::string text, wrapped;
    };
    // A break replaces the space it falls on. A word too long for a line is cut where the line is
    // full, so twelve letters become 5, 5 and 2. A line break already in the text starts a new
    // line to measure, and a double space stays when no break is needed.
    const Case cases[] = {
        {"", ""},
        {"HH HH", "HH HH"},
        {"HH HH HH HH", "HH HH\nHH HH"},
        {"HHHHHHHHHHHH", "HHHHH\nHHHHH\nHH"},
        {"HH\nHHH HHH", "HH\nHHH\nHHH"},
        {"HH  HH", "HH  HH"},
    };
    for (const Case& c : cases) EXPECT_EQ(UiDrawList::Wrap(atlas, c.text, lh, w), c.wrapped) << c.text;
    // No width to wrap in: left as it is, not a letter a line.
    EXPECT_EQ(UiDrawList::Wrap(atlas, "HHH HHH", lh, 0), "HHH HHH");
    // Malformed bytes and icons are carried through whole.
    const std::string odd = "\xFF\xFE\x80 \xEF\x80\x85\xEF\x80\x85\xEF\x80\x85\xEF\x80\x85\xEF\x80\x85\xEF\x80\x85 \xC3";
    const std::string wrapped = UiDrawList::Wrap(atlas, odd, lh, w);
    std::string kept;
    // Spaces and line breaks are left out on both sides, since wrapping may turn one into the
    // other. What is compared is that the remaining bytes are the same and in the same order.
    for (char c : wrapped) {
        if (c != '\n' && c != ' ') kept += c;
    }
    std::string expected;
    for (char c : odd) {
        if (c != ' ') expected += c;
    }
    EXPECT_EQ(kept, expected);
}

TEST_F(UiDrawListTest, EllipsizeCutsOnlyLinesWiderThanTheirWidthAtWholeLetters) {
    engine::FontAtlas& atlas = engine::FontAtlas::Default();
    const float lh = 20;
    const std::string dots = "\u2026";
    const float w = atlas.TextWidth("HHHHH", lh) + 0.5f;
    struct Case {
        std::string text, shown;
    };
    // Six letters are too wide for a line of five. Three letters and the ellipsis are what fits,
    // so the cut takes off more than the one letter too many.
    const Case cases[] = {
        {"", ""},
        {"HHHHH", "HHHHH"},                      // fits exactly: kept whole
        {"HHHHHH", "HHH" + dots},                // the ellipsis takes room of its own
        {"HHH HHHH", "HHH" + dots},              // no space left hanging before the ellipsis
        {"HHHHHHHH\nHH", "HHH" + dots + "\nHH"},  // each line on its own
    };
    for (const Case& c : cases) EXPECT_EQ(UiDrawList::Ellipsize(atlas, c.text, lh, w), c.shown) << c.text;
    EXPECT_EQ(UiDrawList::Ellipsize(atlas, "HHHHHHHH", lh, 0), "HHHHHHHH") << "no width: left as written";
    // One pixel is less than the ellipsis needs, yet it is shown all the same: a width above zero
    // leaves at least that mark of the cut text.
    EXPECT_EQ(UiDrawList::Ellipsize(atlas, "HHHHHHHH", lh, 1), dots) << "nothing fits: the ellipsis alone";
    // Letters of several bytes are never cut through, in either face.
    for (auto face : {engine::FontAtlas::Face::Body, engine::FontAtlas::Face::Display}) {
        const std::string name = "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89";   // ÉÉÉÉÉÉÉÉ
        const std::string cut = UiDrawList::Ellipsize(atlas, name, lh, w, face);
        // Must hold before the next lines, where a shorter result would make the unsigned
        // subtraction wrap round. It also shows that at least one letter was kept.
        ASSERT_GT(cut.size(), dots.size());
        EXPECT_EQ(cut.compare(cut.size() - dots.size(), dots.size(), dots), 0) << cut;
        // Each letter is two bytes long, so an odd number of bytes before the ellipsis would mean
        // a letter cut in half.
        EXPECT_EQ((cut.size() - dots.size()) % 2, 0u) << cut;
        // Measured in the face it was cut for; the two faces have different widths, so measuring
        // in the other would say nothing.
        EXPECT_LE(atlas.TextWidth(cut, lh, face), w);
    }
}

TEST_F(UiDrawListTest, ALongNameWithTheEllipsisOnStaysInItsRow) {
    engine::ui::Text& name = Label("Name", {540, 960}, {300, 60}, "xX_$uper_Saucer_Champion_Xx!", 46);
    name.bold = true;
    // Left alignment sends the overflow to the right, where the checks on xMax look for it.
    name.alignment = engine::ui::TextAlign::MiddleLeft;
    const Rect box = name.GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_GT(Bounds(Build()).xMax(), box.xMax() + 10) << "off, the name runs out of its row";
    name.overflowEllipsis = true;
    const Rect ink = Bounds(Build());
    EXPECT_LE(ink.xMax(), box.xMax() + 1);
    // The shortened name must end within 23 pixels, one line height, of the row's right edge, so
    // cutting far too early fails as well.
    EXPECT_GT(ink.xMax(), box.xMax() - 46 * engine::ui::ReferenceSpace::Scale()) << "and uses the row";
    name.text = "Ann";
    // The ellipsis is still switched on, so exactly three quads for three letters show that none
    // was added.
    const size_t shortName = Build().size();
    EXPECT_EQ(shortName, 3u) << "a name that fits is drawn as it is";
}

TEST_F(UiDrawListTest, BoldLinesTakeTheDisplayFaceAndWrappedTextTheBodyFace) {
    using engine::FontAtlas;
    using engine::ui::TextFace;
    FontAtlas& atlas = FontAtlas::Default();
    // The cases below compare two faces, which means nothing unless the atlas has both.
    ASSERT_TRUE(atlas.hasDisplay());
    // The box is wide enough to keep the text on one line even when wrapping is on. A second line
    // would make the drawn width incomparable with the measured one.
    engine::ui::Text& label = Label("Label", {540, 960}, {1000, 200}, "GAME OVER 1:59", 60);
    const float lh = 60 * engine::ui::ReferenceSpace::Scale();
    struct Case {
        bool bold, wrap;
        TextFace face;
        FontAtlas::Face drawn;
    };
    // Auto gives the display face only to text that is bold and not wrapped. A face named outright
    // wins over both flags, as the last two cases show.
    const Case cases[] = {
        {true, false, TextFace::Auto, FontAtlas::Face::Display},
        {false, false, TextFace::Auto, FontAtlas::Face::Body},
        {true, true, TextFace::Auto, FontAtlas::Face::Body},
        {false, true, TextFace::Display, FontAtlas::Face::Display},
        {true, false, TextFace::Body, FontAtlas::Face::Body},
    };
    for (const Case& c : cases) {
        label.bold = c.bold, label.wrap = c.wrap, label.face = c.face;
        EXPECT_EQ(label.drawnFace(), c.drawn);
        // What is drawn is what its face measures, not the other face (glyph quads overhang the
        // advances by their padding).
        const FontAtlas::Face other = c.drawn == FontAtlas::Face::Body ? FontAtlas::Face::Display : FontAtlas::Face::Body;
        const float drawn = Bounds(Build()).width;
        // The width drawn must be more than three times closer to its own face's measure than to
        // the other's: 2 pixels off the one calls for more than 6 off the other. An exact match is
        // not possible because of the padding.
        EXPECT_LT(std::fabs(drawn - atlas.TextWidth(label.text, lh, c.drawn)) * 3,
                  std::fabs(drawn - atlas.TextWidth(label.text, lh, other)))
            << c.bold << c.wrap << static_cast<int>(c.face);
        EXPECT_EQ(list.quads().front().edge == UiDrawList::kDisplayEdge, c.drawn == FontAtlas::Face::Display)
            << "the display face is drawn heavier";
    }
}

TEST_F(UiDrawListTest, IconsComeFromTheAtlasAndLightTextGetsItsOutline) {
    engine::ui::Text& icon = Label("Star", {300, 300}, {200, 200}, "\xEF\x80\x85", 80);   // U+F005
    engine::ui::Text& dark = Label("Dark", {700, 300}, {300, 200}, "A", 60);
    // Only the dark label gets a colour. The star keeps the default one, which is expected to
    // bring the outline and the shadow with it.
    dark.color = {0.1f, 0.1f, 0.15f, 1};
    dark.bold = false;
    icon.bold = true;
    const std::vector<UiDrawList::Quad>& quads = Build();
    ASSERT_EQ(quads.size(), 2u);
    const UiDrawList::Quad& star = quads[0];
    EXPECT_EQ(star.shape, UiDrawList::Shape::Glyph);
    EXPECT_LT(star.uvMin.x, star.uvMax.x);
    // Screen y runs up while the atlas rows run down, so the quad's lower edge takes the larger v.
    // Equal ordering would draw the glyphs upside down.
    EXPECT_GT(star.uvMin.y, star.uvMax.y) << "the atlas's first row is the glyph's top";
    EXPECT_GT(star.outline, 0);
    EXPECT_GT(star.shadow, 0);
    EXPECT_EQ(star.edge, UiDrawList::kBoldEdge);
    EXPECT_EQ(quads[1].outline, 0) << "dark text on a light panel needs no outline";
    EXPECT_EQ(quads[1].shadow, 0);
    // A larger edge value means thinner strokes, so regular text has to lie above the bold value.
    EXPECT_GT(quads[1].edge, UiDrawList::kBoldEdge) << "regular text is drawn thinner than bold";
}

TEST_F(UiDrawListTest, BadTextAndSizesDrawNothingRatherThanJunk) {
    Label("Empty", {300, 300}, {200, 200}, "");
    Label("Zero", {300, 300}, {200, 200}, "A", 0);
    Label("Negative", {300, 300}, {200, 200}, "A", -40);
    Label("Tiny", {300, 300}, {200, 200}, "A", 1);   // half a pixel a line on this screen
    // A lead byte followed by an ordinary character, then two continuation bytes with nothing to
    // continue.
    Label("Broken", {300, 300}, {200, 200}, "\xC3\x28\xA0\xA1", 40);
    const std::vector<UiDrawList::Quad>& quads = Build();
    // Any quad belonging to another label fails here, which is how the four labels before Broken
    // are shown to draw nothing. The check after the loop makes sure that it had quads to look at.
    for (const UiDrawList::Quad& q : quads) {
        EXPECT_EQ(q.graphic->gameObject().name, "Broken");
        EXPECT_TRUE(std::isfinite(q.rect.x) && q.rect.width > 0);
    }
    EXPECT_FALSE(quads.empty()) << "malformed bytes show as replacement boxes";
}

// ---- batches ----

TEST_F(UiDrawListTest, RunsBreakOnlyWherePicturesChange) {
    ImageOf(Box("Panel", {540, 960}, {600, 600})).sprite = "rounded";
    Label("Caption", {540, 700}, {600, 100}, "OK");
    Picture("Plain", "");
    Build();
    // An empty texture name on a picture asks for no texture, so it does not break the run.
    ASSERT_EQ(list.batches().size(), 1u) << "shapes, glyphs and plain rectangles share one run";
    EXPECT_EQ(list.batches()[0].texture, "");
    EXPECT_EQ(list.batches()[0].count, static_cast<int>(list.quads().size()));

    // A run can take one texture, and quads without a texture fit into any run. So the elements
    // from before, VideoA, Between and VideoA2 share the promo run, although some come before the
    // first picture. Thumb needs another texture and opens the second run, which After then joins.
    Picture("VideoA", "promo");
    Label("Between", {540, 400}, {600, 100}, "HI");
    Picture("VideoA2", "promo");
    Picture("Thumb", "thumb");
    ImageOf(Box("After", {540, 960}, {100, 100}));
    Picture("Missing", "not-yet");
    // Answers which textures exist. It says no to not-yet, so that picture must be left out and
    // named in the log.
    const auto known = [](const std::string& name) { return name == "promo" || name == "thumb"; };
    engine::Log::ClearLines();
    const std::vector<UiDrawList::Quad>& quads = Build(known);
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].texture, "promo");
    EXPECT_EQ(list.batches()[1].texture, "thumb");
    // The two runs must cover the quads from first to last with no gap and no overlap, or some
    // would be drawn twice or not at all.
    EXPECT_EQ(list.batches()[0].first, 0);
    EXPECT_EQ(list.batches()[1].first, list.batches()[0].count);
    EXPECT_EQ(list.batches()[1].first + list.batches()[1].count, static_cast<int>(quads.size()));
    EXPECT_EQ(quads[list.batches()[1].first].graphic->gameObject().name, "Thumb");
    EXPECT_EQ(quads.back().graphic->gameObject().name, "After") << "a picture not there yet is not drawn";
    EXPECT_TRUE(engine::Log::Contains("not-yet"));
}

TEST_F(UiDrawListTest, RawImagesShowTheirWindowOfTheTexture) {
    engine::ui::RawImage& raw = Picture("Video", "promo");
    // Given as corner and size: from (0.25, 0.5), half the texture each way, the window ends at
    // (0.75, 1).
    raw.uvRect = {0.25f, 0.5f, 0.5f, 0.5f};
    raw.color = {1, 1, 1, 0.5f};
    const UiDrawList::Quad q = Build().at(0);
    EXPECT_EQ(q.shape, UiDrawList::Shape::Texture);
    EXPECT_EQ(q.uvMin, Vec2(0.25f, 0.5f));
    EXPECT_EQ(q.uvMax, Vec2(0.75f, 1.0f));
    EXPECT_EQ(q.color.a, 0.5f);
}

// ---- masks ----

TEST_F(UiDrawListTest, MasksClipWhatIsBelowThemAndDropWhatLiesWhollyOutside) {
    // Children are placed from the viewport's top left corner, so 0 to 600 across and 0 to 400
    // down is what the mask lets through.
    RectTransform& viewport = Box("Viewport", {540, 960}, {600, 400});
    viewport.gameObject().AddComponent<engine::ui::RectMask2D>();
    Box("Inside", {300, 200}, {100, 100}, &viewport.gameObject());
    // Spans 500 to 700 across, so the viewport's right edge at 600 cuts it and it must be kept.
    // The next box starts at 650, wholly beyond that edge, and must go.
    Box("Across", {600, 200}, {200, 100}, &viewport.gameObject());
    Box("Outside", {700, 200}, {100, 100}, &viewport.gameObject());
    RectTransform& inner = Box("Inner", {50, 200}, {200, 200}, &viewport.gameObject());   // over the left edge
    inner.gameObject().AddComponent<engine::ui::RectMask2D>();
    // Wider than Inner, from whose left edge it starts, so both masks bear on it.
    Box("Deep", {150, 100}, {300, 100}, &inner.gameObject());
    Box("Free", {540, 1700}, {200, 200});
    // No mask is above this one; it is dropped for lying left of the screen.
    Box("OffScreen", {-500, 200}, {100, 100});

    const std::vector<UiDrawList::Quad>& quads = Build();
    std::vector<std::string> names;
    for (const UiDrawList::Quad& q : quads) names.push_back(q.graphic->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Viewport", "Inside", "Across", "Inner", "Deep", "Free"}));
    const Rect port = viewport.GetScreenRect();
    EXPECT_TRUE(quads[0].clipped) << "a mask clips its own picture too";
    EXPECT_EQ(quads[1].clip, port);
    EXPECT_EQ(quads[2].clip, port);
    const Rect in = inner.GetScreenRect();
    // Masks inside one another clip to what they have in common. Measured from the viewport's left
    // edge Inner spans -50 to 150, which the viewport cuts to 0 to 150.
    EXPECT_EQ(quads[4].clip, Rect::MinMaxRect(std::max(port.xMin(), in.xMin()), std::max(port.yMin(), in.yMin()),
                                              std::min(port.xMax(), in.xMax()), std::min(port.yMax(), in.yMax())));
    EXPECT_FALSE(quads[5].clipped);

    viewport.GetComponent<engine::ui::RectMask2D>()->SetEnabled(false);
    Build();
    EXPECT_FALSE(list.quads()[2].clipped) << "a switched-off mask clips nothing";
    // Outside is drawn again, which makes seven. OffScreen stays away, as no mask was hiding it.
    EXPECT_EQ(list.quads().size(), 7u) << "and hides nothing";
}

}  // namespace
