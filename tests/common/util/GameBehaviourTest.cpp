/*
 * Runs the static helpers of GameBehaviour on small scenes and checks the raycaster and event
 * system behind the pointer test. The random helpers take the list of values already used, append
 * what they draw and return -1 when nothing is left. The pointer tests go from a canvas through
 * its raycaster to the graphics below it, with RectGraphic giving those graphics exact bounds.
 * Each test has its own engine, and the last one lets it end in an inner scope to see what the
 * static current system reads afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/util/GameBehaviour.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"

namespace {

class GameBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // A fixed seed makes the draws the same on each run, so a failure can be repeated.
        engine::Random::Seed(42);
    }
    engine::Engine e;
};

TEST_F(GameBehaviourTest, FindObjectsWithTagInChildLooksOneLevelDownInChildOrder) {
    engine::Scene& s = e.scene();
    engine::GameObject& parent = s.CreateObject("Parent");
    auto child = [&](const char* name, const char* tag, engine::Transform* under) -> engine::GameObject& {
        engine::GameObject& o = s.CreateObject(name, under);
        o.tag = tag;
        return o;
    };
    child("a", "Row", &parent.transform());
    child("b", "Other", &parent.transform());
    // An inactive child still counts. The grandchild under d and the parentless root do not, which
    // leaves a, c and d.
    child("c", "Row", &parent.transform()).SetActive(false);
    engine::GameObject& d = child("d", "Row", &parent.transform());
    child("grandchild", "Row", &d.transform());
    child("root", "Row", nullptr);

    std::vector<std::string> names;
    for (engine::GameObject* o : GameBehaviour::FindObjectsWithTagInChild(parent.transform(), "Row")) names.push_back(o->name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_TRUE(GameBehaviour::FindObjectsWithTagInChild(parent.transform(), "None").empty());
}

TEST_F(GameBehaviourTest, UniqueRandomNumberNeverRepeatsAndCoversTheRange) {
    std::vector<int> list;
    // Six draws from a range of six must use up every value, so the sorted list can be compared
    // exactly whatever order the draws came in.
    for (int i = 0; i < 6; ++i) GameBehaviour::UniqueRandomNumber(6, list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    std::vector<int> one;
    EXPECT_EQ(GameBehaviour::UniqueRandomNumber(1, one), 0);
    EXPECT_EQ(one, (std::vector<int>{0}));

    // Values outside the range already in the list do not count as taken ones.
    std::vector<int> foreign{7, 9, -1};
    EXPECT_EQ(GameBehaviour::UniqueRandomNumber(1, foreign), 0);
}

TEST_F(GameBehaviourTest, TheDoubledFormYieldsOnlyEvenValuesOfTheRange) {
    std::vector<int> list;
    // The offset of 5 does not shift the results: a range of 3 gives twice 0, 1 and 2. The list
    // carries the used values from one call to the next.
    for (int i = 0; i < 3; ++i) GameBehaviour::UniqueRandomNumber(3, /*offset=*/5, list);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{0, 2, 4}));
}

TEST_F(GameBehaviourTest, UniqueRandomNumberWithNothingLeftReturnsMinusOneAndKeepsTheList) {
    // Each of these would draw forever if it kept trying.
    struct Case {
        const char* name;
        int maxNum;
        // Selects the overload with an offset, where the used values that matter are 0, 2 and so
        // on up to 2 × (maxNum − 1).
        bool doubled;
        std::vector<int> list;
    };
    const std::vector<Case> cases = {
        {"all taken", 3, false, {2, 0, 1}},
        {"all taken with duplicates", 2, false, {1, 1, 0, 0}},
        {"all evens taken", 2, true, {0, 2}},
        {"empty range", 0, false, {}},
        {"negative range", -4, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> list = c.list;
        // Drops what earlier cases logged; otherwise the Contains check below could pass on an old
        // line.
        engine::Log::ClearLines();
        const int got = c.doubled ? GameBehaviour::UniqueRandomNumber(c.maxNum, 0, list)
                                  : GameBehaviour::UniqueRandomNumber(c.maxNum, list);
        EXPECT_EQ(got, -1) << c.name;
        // A failed draw must not append the -1, or the caller's list would gain a value that was
        // never drawn.
        EXPECT_EQ(list, c.list) << c.name;
        EXPECT_TRUE(engine::Log::Contains("UniqueRandomNumber")) << c.name;
    }
    // The odd values of the doubled form's list are not its values: 0 is still free.
    std::vector<int> odd{1, 3};
    EXPECT_EQ(GameBehaviour::UniqueRandomNumber(1, 0, odd), 0);
}

TEST_F(GameBehaviourTest, LookAtTurnsAboutUpOnlyByTheHeading) {
    struct Case {
        engine::Vec3 current, target, facing;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 5}, {0, 0, 1}},
        {{0, 0, 0}, {3, 0, 0}, {1, 0, 0}},
        {{1, 2, 1}, {-4, 50, 1}, {-1, 0, 0}},   // height ignored
        {{0, 0, 0}, {0, -9, -2}, {0, 0, -1}},
        {{0, 0, 0}, {1, 0, 1}, {0.70710678f, 0, 0.70710678f}},
    };
    for (const Case& c : cases) {
        const engine::Quat q = GameBehaviour::LookAt(c.current, c.target);
        // Turning the forward axis and comparing vectors avoids comparing quaternions, where q and
        // −q stand for the same rotation. For the third case, (1, 2, 1) to (−4, 50, 1), the 48 of
        // height drops out and the facing is plain −x.
        const engine::Vec3 f = q * engine::Vec3(0, 0, 1);
        EXPECT_NEAR(f.x, c.facing.x, 1e-5f);
        EXPECT_NEAR(f.y, c.facing.y, 1e-5f);
        EXPECT_NEAR(f.z, c.facing.z, 1e-5f);
        const engine::Vec3 up = q * engine::Vec3(0, 1, 0);
        EXPECT_NEAR(up.y, 1, 1e-5f) << "no pitch or roll";
    }
    // The heading is measured from +z towards +x, so a target on +x is a yaw of 90 degrees, not
    // −90.
    EXPECT_NEAR(engine::math::EulerAngles(GameBehaviour::LookAt({0, 0, 0}, {1, 0, 0})).y, 90, 1e-3f);
}

TEST_F(GameBehaviourTest, SetAlphaRendererModeMakesTheMaterialAlphaBlended) {
    engine::Material m;
    // Both keywords and depth writing start switched on, so the checks below prove that the call
    // clears them instead of finding them off already.
    m.EnableKeyword("_ALPHATEST_ON");
    m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    m.SetInt("_ZWrite", 1);
    GameBehaviour::SetAlphaRendererMode(m);
    EXPECT_EQ(m.GetFloat("_Mode"), 2);
    EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
    EXPECT_EQ(m.GetInt("_DstBlend"), 10);
    EXPECT_EQ(m.GetInt("_ZWrite"), 0);
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_EQ(m.renderQueue, 3000);
}

// A graphic with a known screen rectangle, standing in for rectangle layout.
struct RectGraphic : engine::ui::Graphic {
    // Bounds are inclusive on each side, so (100, 100) hits a rectangle that starts there. The
    // default rectangle is not quite empty: it still contains the point (0, 0).
    engine::Vec2 min{0, 0}, max{0, 0};
    bool ContainsScreenPoint(engine::Vec2 p) const override {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

TEST_F(GameBehaviourTest, IsPointerOverUIObjectHitsOnlyLiveTargetsUnderThePointer) {
    engine::Scene& s = e.scene();
    engine::GameObject& canvasObject = s.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvasObject.AddComponent<engine::ui::GraphicRaycaster>();
    s.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();

    auto addRect = [&](const char* name, engine::Vec2 min, engine::Vec2 max) -> RectGraphic& {
        auto& g = s.CreateObject(name, &canvasObject.transform()).AddComponent<RectGraphic>();
        g.min = min;
        g.max = max;
        return g;
    };
    // Only Button can be hit. The next three each break one condition, and the cases aim inside
    // them: (350, 350) in Decor, which is no raycast target, (25, 525) in Hidden, which is
    // inactive, and (25, 625) in Off, which is disabled.
    addRect("Button", {100, 100}, {200, 150});
    addRect("Decor", {300, 300}, {400, 400}).raycastTarget = false;
    addRect("Hidden", {0, 500}, {50, 550}).gameObject().SetActive(false);
    addRect("Off", {0, 600}, {50, 650}).SetEnabled(false);
    s.CreateObject("Plain", &canvasObject.transform()).AddComponent<engine::ui::Graphic>();   // covers nothing
    // Outside the canvas: another canvas's business.
    s.CreateObject("Elsewhere").AddComponent<RectGraphic>().max = {1000, 1000};

    struct Case {
        engine::Vec2 at;
        bool over;
    };
    const std::vector<Case> cases = {
        {{150, 120}, true}, {{100, 100}, true}, {{99, 120}, false}, {{350, 350}, false},
        {{25, 525}, false}, {{25, 625}, false}, {{500, 500}, false},
    };
    // Elsewhere spans all the points tried, so each false also shows that a graphic outside the
    // canvas is left out. The point (500, 500) lies in no other rectangle and tests just that.
    for (const Case& c : cases) {
        EXPECT_EQ(GameBehaviour::IsPointerOverUIObject(&canvas, c.at), c.over) << c.at.x << "," << c.at.y;
    }
}

TEST_F(GameBehaviourTest, IsPointerOverUIObjectWithoutACanvasOrRaycasterIsFalse) {
    auto& bare = e.scene().CreateObject("Canvas").AddComponent<engine::ui::Canvas>();
    // Item covers the point (10, 10), so the first false can come only from the lack of a
    // raycaster, not from a miss.
    e.scene().CreateObject("Item", &bare.transform()).AddComponent<RectGraphic>().max = {1000, 1000};
    EXPECT_FALSE(GameBehaviour::IsPointerOverUIObject(&bare, {10, 10}));
    EXPECT_TRUE(engine::Log::Contains("has no GraphicRaycaster"));
    EXPECT_FALSE(GameBehaviour::IsPointerOverUIObject(nullptr, {10, 10}));

    // Without an event system the hit test still answers.
    bare.gameObject().AddComponent<engine::ui::GraphicRaycaster>();
    ASSERT_EQ(engine::ui::EventSystem::current(), nullptr);
    EXPECT_TRUE(GameBehaviour::IsPointerOverUIObject(&bare, {10, 10}));
}

TEST(GraphicRaycasterTest, ReportsTheTopmostGraphicFirst) {
    engine::Engine e;
    engine::GameObject& canvas = e.scene().CreateObject("Canvas");
    auto& raycaster = canvas.AddComponent<engine::ui::GraphicRaycaster>();
    auto add = [&](const char* name, engine::Transform* under) -> RectGraphic& {
        auto& g = e.scene().CreateObject(name, under).AddComponent<RectGraphic>();
        g.max = {100, 100};
        return g;
    };
    RectGraphic& back = add("Back", &canvas.transform());
    RectGraphic& backChild = add("BackChild", &back.transform());
    RectGraphic& front = add("Front", &canvas.transform());

    std::vector<engine::ui::Graphic*> hits;
    raycaster.Raycast({nullptr, {50, 50}}, hits);
    // Later siblings come before earlier ones and a child before its parent. That is the hierarchy
    // walked in depth-first order, Back, BackChild, Front, and then reversed.
    EXPECT_EQ(hits, (std::vector<engine::ui::Graphic*>{&front, &backChild, &back}));
}

TEST(EventSystemTest, CurrentFollowsTheEnabledSystemAndReadsEmptyOnceGone) {
    {
        engine::Engine e;
        auto& first = e.scene().CreateObject("ES1").AddComponent<engine::ui::EventSystem>();
        EXPECT_EQ(engine::ui::EventSystem::current(), &first);
        auto& second = e.scene().CreateObject("ES2").AddComponent<engine::ui::EventSystem>();
        // The newer system takes over while the first stays enabled, which is what lets current
        // fall back to the first once the second is disabled.
        EXPECT_EQ(engine::ui::EventSystem::current(), &second);
        second.SetEnabled(false);
        EXPECT_EQ(engine::ui::EventSystem::current(), &first) << "handed back to the one still running";

        engine::ui::PointerEventData ev = first.CreatePointerEvent({3, 4});
        EXPECT_EQ(ev.eventSystem.Get(), &first);
        EXPECT_EQ(ev.position, engine::Vec2(3, 4));
    }
    // The engine and both systems are gone here, so current has to read null and not keep a
    // pointer into freed objects.
    EXPECT_EQ(engine::ui::EventSystem::current(), nullptr);
}

}  // namespace
