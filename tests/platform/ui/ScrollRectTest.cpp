#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/IInitializePotentialDragHandler.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Vec2;
using engine::ui::PointerEventData;
using engine::ui::RectTransform;
using engine::ui::ScrollRect;
using Log = std::vector<std::string>;

namespace {

/// Hears only the start and end of drags and the press, as a snapping carousel on a scroll view's
/// object does.
struct DragListener : engine::Behaviour, engine::ui::IInitializePotentialDragHandler, engine::ui::IBeginDragHandler, engine::ui::IEndDragHandler {
    explicit DragListener(Log* l) : log(l) {}
    Log* log;
    void OnInitializePotentialDrag(PointerEventData&) override { log->push_back(name() + ".potential"); }
    void OnBeginDrag(PointerEventData&) override { log->push_back(name() + ".begin"); }
    void OnEndDrag(PointerEventData&) override { log->push_back(name() + ".end"); }
};

/// A scroll view that hands drags across its own axis to the scroll views above it, the way a
/// carousel inside a list does.
struct RoutingScrollRect : ScrollRect {
    bool routeToParent = false;
    template <class H, class F>
    void ToAncestors(F send) {
        for (engine::Transform* t = transform().parent(); t; t = t->parent()) {
            for (const auto& b : t->gameObject().behaviours()) {
                if (auto* h = dynamic_cast<H*>(b.get()); h && b->isActiveAndEnabled()) send(*h);
            }
        }
    }
    void OnInitializePotentialDrag(PointerEventData& d) override {
        ToAncestors<engine::ui::IInitializePotentialDragHandler>([&](auto& h) { h.OnInitializePotentialDrag(d); });
        ScrollRect::OnInitializePotentialDrag(d);
    }
    void OnBeginDrag(PointerEventData& d) override {
        const float dx = std::fabs(d.delta.x), dy = std::fabs(d.delta.y);
        routeToParent = (!horizontal && dx > dy) || (!vertical && dx < dy);
        if (routeToParent) ToAncestors<engine::ui::IBeginDragHandler>([&](auto& h) { h.OnBeginDrag(d); });
        else ScrollRect::OnBeginDrag(d);
    }
    void OnDrag(PointerEventData& d) override {
        if (routeToParent) ToAncestors<engine::ui::IDragHandler>([&](auto& h) { h.OnDrag(d); });
        else ScrollRect::OnDrag(d);
    }
    void OnEndDrag(PointerEventData& d) override {
        if (routeToParent) ToAncestors<engine::ui::IEndDragHandler>([&](auto& h) { h.OnEndDrag(d); });
        else ScrollRect::OnEndDrag(d);
        routeToParent = false;
    }
};

class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A vertical list 800 × 1000 in the middle of the canvas (reference x 140..940, y 460..1460)
        // with a content 3000 high hanging from its top edge. The screen shows 0.5 pixels a unit.
        RectTransform& view = Box("List", {540, 960}, {800, 1000});
        list = &view.gameObject().AddComponent<ScrollRect>();
        list->horizontal = false;
        content = &Content(view, {800, 3000});
        list->content = content;
    }
    RectTransform& Content(RectTransform& view, Vec2 size) {
        RectTransform& c = e.scene().CreateObject(view.name() + "Content", &view.transform()).AddComponent<RectTransform>();
        c.anchorMin = c.anchorMax = c.pivot = {0.5f, 1};
        c.sizeDelta = size;
        return c;
    }
    /// Presses at `from`, moves through `path` (a frame each) and releases when asked.
    void Drag(Vec2 from, const std::vector<Vec2>& path, bool release = true) {
        Press(from);
        for (Vec2 p : path) MoveTo(p);
        if (release) Release();
    }
    float Y() const { return content->anchoredPosition.y; }

    ScrollRect* list = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, TheContentFollowsTheFingerAndStopsOrSpringsBackAtTheEdges) {
    using Movement = ScrollRect::MovementType;
    struct Case {
        Movement movement;
        float pulledPast;   // where the content is while pulled 400 units past its top edge
        float settled;      // and a second after the release
    };
    // Elastic: 400 past the edge shows as (1 - 1 / (400 · 0.55 / 1000 + 1)) · 1000 ≈ 180.
    const std::vector<Case> cases = {
        {Movement::Unrestricted, -400, -400},
        {Movement::Clamped, 0, 0},
        {Movement::Elastic, -180.33f, 0},
    };
    for (const Case& c : cases) {
        const std::string what = "movement " + std::to_string(static_cast<int>(c.movement));
        list->movementType = c.movement;
        list->inertia = false;
        content->anchoredPosition = {0, 0};
        // The drag begins at 1150 (past the 10-pixel threshold); the content follows from there, unit
        // for unit although the screen has half a pixel per unit.
        Drag({540, 1200}, {{540, 1150}, {540, 850}}, false);
        EXPECT_NEAR(Y(), 300, 0.01f) << what << ": scrolled up inside the content";
        EXPECT_TRUE(list->IsDragging());
        MoveTo({540, 1550});
        EXPECT_NEAR(Y(), c.pulledPast, 0.05f) << what;
        EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-4f) << what << ": a vertical list never moves sideways";
        Release();
        e.Run(60, kDt);
        EXPECT_NEAR(Y(), c.settled, 0.5f) << what;
        EXPECT_FALSE(list->IsDragging());
    }
}

TEST_F(ScrollRectTest, AFlickGlidesOnSlowingDownAndAPressHoldsTheList) {
    content->sizeDelta.y = 8000;   // room to glide without reaching the end
    Drag({540, 1400}, {{540, 1340}, {540, 1280}, {540, 1220}, {540, 1160}});
    float last = Y();
    float lastSpeed = list->velocity.y;
    EXPECT_GT(lastSpeed, 1000) << "the finger moved 3600 units a second";
    for (int i = 0; i < 30; ++i) {
        e.Frame(kDt);
        EXPECT_GT(Y(), last) << "frame " << i << ": still gliding up";
        EXPECT_LT(list->velocity.y, lastSpeed) << "frame " << i << ": slower each frame";
        last = Y();
        lastSpeed = list->velocity.y;
    }
    // A finger put on the gliding list holds it where it is.
    Press({540, 1000});
    const float held = Y();
    e.Run(10, kDt);
    EXPECT_EQ(Y(), held);
    EXPECT_EQ(list->velocity, Vec2(0, 0));
    Release();
    e.Run(10, kDt);
    EXPECT_EQ(Y(), held) << "lifted without a drag: it stays";

    // It comes to rest by itself, and without inertia it stops at the release.
    Drag({540, 1400}, {{540, 1340}, {540, 1280}});
    e.Run(600, kDt);
    EXPECT_EQ(list->velocity, Vec2(0, 0));
    list->inertia = false;
    Drag({540, 1400}, {{540, 1340}, {540, 1280}});
    const float released = Y();
    e.Run(10, kDt);
    EXPECT_EQ(Y(), released);
}

TEST_F(ScrollRectTest, ATapClicksAnItemWhileADragScrollsAndReachesEveryHandlerOnTheList) {
    Log log;
    list->gameObject().AddComponent<DragListener>(&log);
    int clicks = 0;
    Box("Item", {400, 100}, {600, 150}, &content->gameObject())   // reference (540, 560) on screen
        .gameObject()
        .AddComponent<engine::ui::Button>()
        .onClick.Add([&] { ++clicks; });

    Tap({540, 560});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, Log{"List.potential"}) << "the press reaches the list, no drag follows";
    EXPECT_EQ(Y(), 0);

    log.clear();
    Drag({540, 560}, {{540, 500}, {540, 400}});
    EXPECT_EQ(clicks, 1) << "dragged: the item does not click";
    EXPECT_EQ(log, (Log{"List.potential", "List.begin", "List.end"})) << "a listener beside the scroll view hears the drag too";
    EXPECT_GT(Y(), 99);
}

TEST_F(ScrollRectTest, TheNormalizedPositionSpansTheHiddenPartOfTheContent) {
    list->inertia = false;
    e.Frame(kDt);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-4f) << "at the top";
    std::vector<float> reported;
    list->onValueChanged.Add([&](Vec2 at) { reported.push_back(at.y); });
    list->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 2000, 0.01f) << "at the bottom the last 1000 units show";
    list->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 1500, 0.01f);
    list->SetVerticalNormalizedPosition(std::nanf(""));
    EXPECT_NEAR(Y(), 1500, 0.01f) << "a NaN is ignored";
    e.Frame(kDt);
    ASSERT_EQ(reported.size(), 1u) << "one change a frame";
    EXPECT_NEAR(reported[0], 0.25f, 1e-4f);
    e.Frame(kDt);
    EXPECT_EQ(reported.size(), 1u) << "nothing moved, nothing raised";

    // A content shorter than the view rests at the top (its pivot), pushed anywhere.
    content->sizeDelta.y = 500;
    list->movementType = ScrollRect::MovementType::Clamped;
    content->anchoredPosition.y = 300;
    e.Frame(kDt);
    EXPECT_NEAR(Y(), 0, 0.01f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollRectTest, ACarouselInsideTheListHandsVerticalDragsToTheList) {
    // A horizontal carousel 800 × 300 near the top of the list's content: reference y 610..910.
    RectTransform& strip = Box("Carousel", {400, 300}, {800, 300}, &content->gameObject());
    auto& carousel = strip.gameObject().AddComponent<RoutingScrollRect>();
    carousel.vertical = false;
    carousel.movementType = ScrollRect::MovementType::Unrestricted;
    carousel.inertia = false;
    RectTransform& cards = Content(strip, {100, 100});
    carousel.content = cards;
    Log log;
    strip.gameObject().AddComponent<DragListener>(&log);
    list->inertia = false;

    Drag({540, 760}, {{500, 760}, {300, 760}});
    EXPECT_NEAR(cards.anchoredPosition.x, -200, 0.01f) << "a sideways drag turns the carousel";
    EXPECT_EQ(Y(), 0) << "and leaves the list alone";

    Drag({540, 760}, {{540, 720}, {540, 520}});
    EXPECT_NEAR(Y(), 200, 0.01f) << "an upward drag scrolls the list";
    EXPECT_NEAR(cards.anchoredPosition.x, -200, 0.01f) << "and leaves the carousel alone";
    EXPECT_FALSE(list->IsDragging()) << "the handed-on drag ended on the list too";
    EXPECT_EQ(std::count(log.begin(), log.end(), "Carousel.begin"), 2) << "the carousel's listener hears both drags";

    // A press on the carousel stops the list's glide as well as its own.
    list->velocity = {0, 800};
    Press({540, 760});
    EXPECT_EQ(list->velocity, Vec2(0, 0));
    Release();
}

}  // namespace
