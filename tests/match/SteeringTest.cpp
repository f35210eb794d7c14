// Steering of the own craft (pointer held, joystick direction, keyboard stick, the field's edge)
// and the camera that follows it.

#include "tests/match/Arena.h"

#include "match/CameraController.h"
#include "match/PlayField.h"
#include "match/PlayerMovement.h"
#include "match/VirtualJoystick.h"
#include "platform/render/Camera.h"
#include "platform/scene/Input.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Drives the own craft with scripted input and checks where it goes, then checks the camera that
// trails it. A frame moves the craft only if GlobalData::isToMove is set and either the pointer is
// held or the keyboard stick is deflected; the knob by itself only gives the direction to turn to.
// Each such frame moves first and turns afterwards, and the position is kept within PlayField. The
// tests set input and flags between frames, so a change shows in the next frame run.
constexpr float kSpeed = 2;   // units per second and radians per second

class Steering : public Arena {
protected:
    Steering() {
        // The field's bounds are static and outlive a test, so they are cleared on the way in and
        // again in the destructor; otherwise the edge test's bounds would stop crafts elsewhere.
        PlayField::Clear();
        engine.SetInputSource(&input);
        engine::GameObject& pad = scene().CreateObject("Joystick");
        joystick = &pad.AddComponent<VirtualJoystick>();

        craft = &Craft("Player", {0, 0, 0});
        craft->speed = kSpeed;
        players->selfPlayer = craft;
        steering = &craft->gameObject().AddComponent<PlayerMovement>();
        steering->pv = craft;
        steering->joystick = joystick;
        Frames(1);   // everything started; the joystick sits at rest
    }
    ~Steering() override { PlayField::Clear(); }

    engine::Transform& Body() { return craft->transform(); }
    // Yaw in degrees: 0 looks along +z, 90 along +x.
    float Heading() { return Body().eulerAngles().y; }
    /// The pointer goes down somewhere on the screen (not on the pad) and stays down.
    void Hold() { input.Press({10, 10}); }

    engine::ScriptedInput input;
    VirtualJoystick* joystick = nullptr;
    PlayerView* craft = nullptr;
    PlayerMovement* steering = nullptr;
};

}  // namespace

TEST_F(Steering, CraftMovesOnlyWhileHeldAndOnlyWhenItMayMove) {
    Hold();
    Frames(10);
    EXPECT_EQ(Body().position(), Vec3(0)) << "before play a touch does not move the craft";
    // The early touch is let go before play starts, so the next check sees a craft that may move
    // but is not held.
    input.Release();
    Frames(1);

    GlobalData::isToMove = true;   // play pressed
    Frames(5);
    EXPECT_EQ(Body().position(), Vec3(0)) << "not touched: the craft waits";

    Hold();
    Frames(10);
    EXPECT_NEAR(Body().position().z, 10 * kSpeed * kDt, 1e-4f) << "held: straight on along its heading, at pv.speed";
    EXPECT_NEAR(Body().position().x, 0, 1e-5f);

    input.Release();
    Frames(1);
    const Vec3 released = Body().position();
    EXPECT_NEAR(released.z, 10 * kSpeed * kDt, 1e-4f) << "the release frame does not move it";
    Frames(5);
    EXPECT_EQ(Body().position(), released);

    Hold();
    Frames(3);
    GlobalData::isToMove = false;   // game over while the finger is still down
    // Read before another frame runs, so even a single step after the flag is cleared would show.
    const Vec3 over = Body().position();
    Frames(5);
    EXPECT_EQ(Body().position(), over);
}

// The turn ends at the knob's direction without overshooting. A knob at (0.01, 0, 1) lies
// atan(0.01) = 0.573 degrees to the right, less than one frame's step, so the heading is there
// after one frame and still there after 60. Left is reached the short way, through 360 - step down
// to 270.
TEST_F(Steering, HeadingTurnsTowardTheKnobByAtMostSpeedRadiansPerSecond) {
    GlobalData::isToMove = true;
    const float step = kSpeed * kDt * engine::math::kRad2Deg;   // degrees per frame

    // The knob's direction, not its deflection, decides the turn.
    struct Case {
        const char* what;
        Vec3 knob;
        float after1, after60;   // heading in degrees after 1 and after 60 frames
    } cases[] = {
        {"right, full deflection", {1, 0, 0}, step, 90},
        {"right, barely deflected", {0.05f, 0, 0}, step, 90},
        {"left", {-1, 0, 0}, 360 - step, 270},
        {"ahead", {0, 0, 1}, 0, 0},
        {"just right of ahead", {0.01f, 0, 1}, 0.573f, 0.573f},
    };
    for (const Case& c : cases) {
        // Every case starts from the origin facing +z, whatever the case before it and its release
        // frame left behind.
        Body().SetPosition(Vec3(0));
        Body().SetRotation(engine::math::Identity());
        joystick->SetInputDirection(c.knob);
        Hold();
        Frames(1);
        // Adding 360 before the remainder brings a negative yaw into the same 0 to 360 range as
        // the expected values.
        EXPECT_NEAR(std::fmod(Heading() + 360, 360), c.after1, 0.01f) << c.what;
        EXPECT_NEAR(Body().position().z, kSpeed * kDt, 1e-5f) << c.what << ": moved along the old heading first";
        Frames(59);
        EXPECT_NEAR(std::fmod(Heading() + 360, 360), c.after60, 0.01f) << c.what;
        input.Release();
        Frames(1);
    }
}

TEST_F(Steering, ReleasedKnobKeepsTheHeadingWhileTheScreenIsHeld) {
    GlobalData::isToMove = true;
    joystick->SetInputDirection({1, 0, 0});
    Hold();
    Frames(10);
    const float turned = Heading();
    ASSERT_GT(turned, 10);

    // A zero direction means no wish to turn. Taken as a heading, it would swing the craft away
    // from where it was pointing.
    joystick->SetInputDirection(Vec3(0));   // the pad let go; a touch elsewhere is still down
    const Vec3 from = Body().position();
    Frames(10);
    EXPECT_NEAR(Heading(), turned, 1e-3f);
    const Vec3 moved = Body().position() - from;
    EXPECT_NEAR(glm::length(moved), 10 * kSpeed * kDt, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(moved), Body().forward()), 1, 1e-5f) << "straight on";
}

TEST_F(Steering, TurnRateIsTheSameAtEveryFrameRate) {
    GlobalData::isToMove = true;
    joystick->SetInputDirection({1, 0, 0});
    // A fifth of a second of turning right: kSpeed radians a second, whatever the frame time,
    // including frames shorter than the 50 a second that used to take only part of their turn.
    constexpr float kSeconds = 0.2f;
    // 2 radians a second for 0.2 s is 0.4 radians, about 22.9 degrees. That is well short of the
    // knob's 90, so a turn that ran too fast could not hide by stopping at its target.
    const float want = kSpeed * kSeconds * engine::math::kRad2Deg;
    for (const int perSecond : {20, 50, 60, 120, 1000}) {
        Body().SetPosition(Vec3(0));
        Body().SetRotation(engine::math::Identity());
        Hold();
        const float dt = 1.0f / static_cast<float>(perSecond);
        // Adding 0.5 rounds to the nearest whole frame, as the product may fall just under it in
        // floating point: 4 frames at 20 a second, 12 at 60, 200 at 1000.
        for (int i = 0; i < static_cast<int>(kSeconds * static_cast<float>(perSecond) + 0.5f); ++i) engine.Frame(dt);
        EXPECT_NEAR(Heading(), want, 0.05f) << perSecond << " frames a second";
        input.Release();
        engine.Frame(dt);
    }
}

// The stick stands in for both the touch and the knob: pushed to the right, it sets the craft
// moving and turns it.
TEST_F(Steering, KeyboardStickSteersWithoutThePointer) {
    input.SetStick({1, 0});
    Frames(5);
    EXPECT_EQ(Body().position(), Vec3(0)) << "the stick too waits for play";

    GlobalData::isToMove = true;
    Frames(60);
    EXPECT_GT(Body().position().z, 0);
    EXPECT_NEAR(Heading(), 90, 0.01f) << "turned right, as the knob would";
    // Once the heading has settled at 90, a frame's whole step goes along x.
    const float x = Body().position().x;
    Frames(1);
    EXPECT_NEAR(Body().position().x - x, kSpeed * kDt, 1e-4f);

    input.SetStick({0, 0});
    Frames(1);
    const Vec3 stopped = Body().position();
    Frames(5);
    EXPECT_EQ(Body().position(), stopped) << "stick centred, no touch: the craft stands";
}

TEST_F(Steering, CraftSlidesAlongTheFieldsEdge) {
    PlayField::Set({0, 0}, {5, 5});
    GlobalData::isToMove = true;
    // The craft starts 0.1 short of the limit on z and heads for it at 45 degrees. Each axis is
    // limited by itself, so x keeps its share of the speed, the square root of 0.5, after z has
    // stopped at 5.
    Body().SetPosition({0, 0, 4.9f});
    Body().SetEulerAngles({0, 45, 0});
    joystick->SetInputDirection(glm::normalize(Vec3(1, 0, 1)));   // keep the diagonal heading
    Hold();
    Frames(20);
    EXPECT_FLOAT_EQ(Body().position().z, 5) << "held at the edge";
    EXPECT_NEAR(Body().position().x, 20 * kSpeed * kDt * std::sqrt(0.5f), 1e-3f) << "still moving along it";
    Frames(200);
    EXPECT_FLOAT_EQ(Body().position().x, 5) << "into the corner, never beyond";
    EXPECT_FLOAT_EQ(Body().position().z, 5);
}

// ---- camera ----

TEST_F(Steering, CameraFollowsAndBacksOffAsTheCraftGrows) {
    engine::GameObject& rig = scene().CreateObject("CameraRig");
    engine::GameObject& eye = scene().CreateObject("Main Camera", &rig.transform());
    eye.tag = "MainCamera";
    eye.AddComponent<engine::Camera>();
    const Vec3 offset(0.5f, 10, -8);
    eye.transform().SetLocalPosition(offset);
    // The eye must be tagged and in place before this component is added: the two checks below run
    // before any frame and expect the camera and its offset to be known already.
    auto& follow = scene().CreateObject("CameraController").AddComponent<CameraController>();
    follow.target = &craft->gameObject();
    follow.cameraParent = &rig;
    EXPECT_EQ(CameraController::mainCam, eye.GetComponent<engine::Camera>());
    EXPECT_EQ(follow.localCameraPosition, offset);

    Body().SetPosition({3, 0, 7});
    Frames(1);
    EXPECT_EQ(rig.transform().position(), Vec3(3, 0, 7)) << "the rig jumps to the craft in the same frame";
    EXPECT_EQ(eye.transform().localPosition(), offset) << "scale 1: the scene's offset";

    craft->UpdateCircle(100);   // one growth step: scale 2.1
    Frames(1);
    // Height and distance scale with the craft, the sideways part does not: 10 * 2.1 = 21 and -8 *
    // 2.1 = -16.8, with x still 0.5. The first frame covers 0.3 of the gap, which puts the eye at
    // y = 13.3 and z = -10.64.
    const Vec3 wanted(0.5f, 21, -16.8f);
    EXPECT_NEAR(glm::distance(eye.transform().localPosition(), offset + (wanted - offset) * 0.3f), 0, 1e-4f)
        << "30 % of the way in one frame";
    // With 0.7 of the gap left after each frame, 41 frames shrink the first 14 units to far below
    // the tolerance.
    Frames(40);
    EXPECT_NEAR(glm::distance(eye.transform().localPosition(), wanted), 0, 1e-3f);
    EXPECT_FLOAT_EQ(eye.transform().localPosition().x, 0.5f) << "the sideways offset does not scale";
}
