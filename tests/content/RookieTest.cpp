// The newcomer model: what it looks at, how roughly it aims, and when it lets go of the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/FieldObjects.h"
#include "content/Rookie.h"
#include "match/LAYERS.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "tests/content/ContentFixture.h"

namespace {

// Plays the game with a seeded Rookie at the controls and checks it frame by frame. Both tests
// keep the same order: Step lets the rookie choose, the test reads the choice, and Frame then
// moves the game on. The first test measures each new aim against the world it was taken in, the
// second times the spells off the screen. The angle helper needs two vectors of non-zero length.
float DegreesBetween(engine::Vec2 a, engine::Vec2 b) {
    const float c = glm::dot(glm::normalize(a), glm::normalize(b));
    // Rounding can put the cosine of two parallel vectors just above 1, where acos gives NaN.
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * 180 / 3.14159265f;
}

}  // namespace

class RookieTest : public ContentFixture {};

TEST_F(RookieTest, AimsRoughlyAtAThingOnScreenThatFitsAndPrefersWhatLiesAhead) {
    Start();
    Rookie rookie(7);
    engine::Vec3 lastDirection(0);
    int looks = 0, ahead = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        ASSERT_TRUE(rookie.Step(*e, input));
        PlayerView& self = *Players()->selfPlayer;
        // Only a changed direction counts, so two looks in a row with the same direction count
        // once. Frame has not run yet, so the positions below are still those the aim was taken
        // from.
        if (rookie.direction() != lastDirection) {
            // A look: the pad now points at the thing looked at, off by the aim's error at most.
            lastDirection = rookie.direction();
            engine::GameObject* thing = rookie.target();
            ASSERT_NE(thing, nullptr);
            EXPECT_EQ(thing->layer, LAYERS::RUBY_LAYER) << "a rookie goes for things, never for a craft";
            const engine::Bounds box = thing->GetComponent<engine::Collider>()->bounds();
            EXPECT_LT(std::max(box.size.x, box.size.z), FieldObjects::FootprintAt(self.transform().localScale().x));
            const engine::Vec3 px = engine::Camera::main()->WorldToScreenPoint(thing->transform().position());
            // A point behind the camera can also project inside the pixel rectangle, so the depth
            // is checked too.
            EXPECT_GT(px.z, 0);
            EXPECT_TRUE(engine::Camera::main()->pixelRect().Contains({px.x, px.y})) << "it sees only the screen";
            const engine::Vec3 to = thing->transform().position() - self.transform().position();
            const engine::Vec2 bearing(to.x, to.z);
            EXPECT_LE(DegreesBetween(bearing, {lastDirection.x, lastDirection.z}), Rookie::kAimErrorDegrees + 0.01f);
            const engine::Vec3 forward = self.transform().forward();
            ahead += DegreesBetween(bearing, {forward.x, forward.z}) <= Rookie::kFrontDegrees;
            ++looks;
        }
        e->Frame(kFrame);
    }
    EXPECT_GT(looks, 30) << "it looks again every 0.4 s while things are in sight";
    EXPECT_GT(ahead, looks / 2) << "the nearest thing ahead comes first";
}

TEST_F(RookieTest, LetsGoOfTheScreenNowAndThen) {
    Start();
    Rookie rookie(7);
    bool wasLapsing = false;
    // `since` is when the current state began and `held` when the last lapse ended; -1 means none
    // has ended, so the stretch before the first lapse is not measured.
    double since = 0, held = -1;
    int lapses = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        ASSERT_TRUE(rookie.Step(*e, input));
        const double now = engine::Time::time();
        if (rookie.lapsing() != wasLapsing) {
            if (wasLapsing) {
                EXPECT_GE(now - since, Rookie::kLapseLengthMin - kFrame);
                EXPECT_LE(now - since, Rookie::kLapseLengthMax + kFrame);
                ++lapses;
                held = now;
            } else if (held >= 0) {
                EXPECT_GE(now - held, Rookie::kLapseEveryMin - kFrame);
                EXPECT_LE(now - held, Rookie::kLapseEveryMax + kFrame);
            }
            wasLapsing = rookie.lapsing();
            since = now;
        }
        const bool inPlay = Players()->selfPlayer->gameObject().activeSelf();
        const engine::Vec3 before = Players()->selfPlayer->transform().position();
        e->Frame(kFrame);
        // The start of a lapse is skipped, and the craft must be active both before and after the
        // frame, so a craft taken out of play during it is not compared.
        if (inPlay && rookie.lapsing() && now - since > kFrame && Players()->selfPlayer->gameObject().activeSelf()) {
            EXPECT_EQ(Players()->selfPlayer->transform().position(), before) << "off the screen the craft stands";
        }
    }
    EXPECT_GE(lapses, 5);
}
