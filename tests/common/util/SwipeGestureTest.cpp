/*
 * Feeds scripted pointer strokes to a SwipeGesture and checks which swipes it raises. A stroke has
 * to be long enough, fast enough and within the angle range of a direction; it is then raised
 * through the static OnSwipe with its name and two rotations. The fixture subscribes in SetUp and
 * collects the results in seen, and Stroke supplies the press, the held frames and the release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/util/SwipeGesture.h"
#include "platform/app/Engine.h"

namespace {

struct Swipe {
    std::string direction;
    engine::Vec3 swipeRotation, playerRotateDirection;
};

class SwipeGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        e.SetInputSource(&input);
        gesture = &e.scene().CreateObject("Swipe").AddComponent<SwipeGesture>();
        SwipeGesture::OnSwipe.Add([this](std::string d, engine::Vec3 r, engine::Vec3 p) { seen.push_back({d, r, p}); });
    }
    // OnSwipe is static and the handler captures this fixture, so leaving it subscribed would let
    // a later test call into a destroyed object.
    void TearDown() override { SwipeGesture::OnSwipe.Clear(); }

    /// Presses at `from` and releases at `to` `seconds` of game time later, in five frames.
    void Stroke(engine::Vec2 from, engine::Vec2 to, float seconds) {
        // The frame that sees the press starts the stroke and five more follow up to the release,
        // so the stroke lasts 5 × dt, which is the time asked for.
        const float dt = seconds / 5;
        input.Press(from);
        e.Frame(dt);
        e.Run(4, dt);
        input.Move(to);
        input.Release();
        e.Frame(dt);
    }

    engine::Engine e;
    engine::ScriptedInput input;
    SwipeGesture* gesture = nullptr;
    std::vector<Swipe> seen;
};

TEST_F(SwipeGestureTest, AQuickStrokeRaisesItsDirectionWithTheRotations) {
    struct Case {
        engine::Vec2 stroke;
        float seconds;
        const char* direction;
        engine::Vec3 swipeRotation, playerRotateDirection;
    };
    const std::vector<Case> cases = {
        {{0, 400}, 0.5f, "up", {90, 0, 0}, {0, 0, 0}},
        {{0, -400}, 0.5f, "down", {-90, 0, 0}, {0, 0, 180}},
        {{400, 0}, 0.5f, "right", {0, 0, -90}, {0, 0, -90}},
        {{-400, 0}, 0.5f, "left", {0, 0, 90}, {0, 0, 90}},
        {{400, 386}, 0.5f, "right", {0, 0, -90}, {0, 0, -90}},   // about 44°: still horizontal
        {{386, 400}, 0.5f, "up", {90, 0, 0}, {0, 0, 0}},         // about 46°: vertical
        {{-300, -310}, 0.5f, "down", {-90, 0, 0}, {0, 0, 180}},
        {{0, 21}, 0.02f, "up", {90, 0, 0}, {0, 0, 0}},           // just past the distance, fast
    };
    for (const Case& c : cases) {
        // One gesture serves all the cases, so old results are dropped first and a size of 1 means
        // this stroke raised exactly one swipe.
        seen.clear();
        const engine::Vec2 from(200, 300);
        Stroke(from, from + c.stroke, c.seconds);
        ASSERT_EQ(seen.size(), 1u) << c.direction;
        EXPECT_EQ(seen[0].direction, c.direction);
        EXPECT_EQ(seen[0].swipeRotation, c.swipeRotation) << c.direction;
        EXPECT_EQ(seen[0].playerRotateDirection, c.playerRotateDirection) << c.direction;
        EXPECT_EQ(gesture->startPos, from);
        EXPECT_EQ(gesture->endPos, from + c.stroke);
    }
}

TEST_F(SwipeGestureTest, ASlowShortOrMissingStrokeRaisesNothing) {
    struct Case {
        const char* name;
        engine::Vec2 stroke;
        float seconds;
    };
    // 600 px in 1.5 s is also just 400 px/s. The 20 px stroke runs at 1000 px/s, so only its
    // length can rule it out.
    const std::vector<Case> cases = {
        {"400 px in 1 s is exactly 400 px/s", {0, 400}, 1.0f},
        {"slower than 500 px/s", {0, 600}, 1.5f},
        {"not longer than 20 px, though fast", {0, 20}, 0.02f},
        {"no movement", {0, 0}, 0.05f},
    };
    for (const Case& c : cases) {
        seen.clear();
        Stroke({100, 100}, engine::Vec2(100, 100) + c.stroke, c.seconds);
        EXPECT_TRUE(seen.empty()) << c.name;
    }
}

TEST_F(SwipeGestureTest, ANarrowSectorLeavesDiagonalsOut) {
    // Both strokes are long and fast, so the angle decides: (400, 400) lies at 45 degrees, while
    // (400, 100) is about 14 degrees off the horizontal.
    gesture->angleRange = 30;
    Stroke({0, 0}, {400, 400}, 0.5f);
    EXPECT_TRUE(seen.empty());
    Stroke({0, 0}, {400, 100}, 0.5f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].direction, "right");
}

TEST_F(SwipeGestureTest, WithoutSubscribersThePointerIsNotEvenRecorded) {
    // Removes the fixture's own handler too. The stroke would otherwise count as a swipe: 490 px
    // in 0.5 s is 980 px/s, straight up.
    SwipeGesture::OnSwipe.Clear();
    Stroke({10, 10}, {10, 500}, 0.5f);
    EXPECT_EQ(gesture->startPos, engine::Vec2(0, 0));
    EXPECT_EQ(gesture->endPos, engine::Vec2(0, 0));
}

}  // namespace
