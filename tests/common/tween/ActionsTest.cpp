/*
 * Checks the tweens in Actions frame by frame: what each one writes, when its handle stops running
 * and what happens when an object it needs is missing or goes away. StartInFrame starts a routine
 * and returns after its first step, so a test sees the first write before it calls Frame. With
 * frames of 0.25 s, a one-second tween makes four writes and ends on the frame after them.
 * Expected values are therefore given per write, and loops call Frame only from the second write
 * on.
 */
#include "common/tween/Actions.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/tween/SimplexNoise.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "TweenFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {
// In degrees. Float acos cannot tell apart rotations closer than about 0.04 degrees, so "same
// rotation" below means within kSame.
float AngleBetween(const Quat& a, const Quat& b) { return engine::math::Angle(a, b); }
constexpr float kSame = 0.1f;
}  // namespace

// ---- the shared step order ----

TEST_F(TweenTest, MoveWritesAQuarterPerFrameAndEndsTheFrameAfterReachingTheTarget) {
    // The start is the origin, so after n writes the box stands at n quarters of the target: (1,
    // 2, -1) after the first, (2, 4, -2) after the second. The handle must still run at the fourth
    // write, because the routine finishes only when it is resumed once more.
    GameObject& box = Create("Box");
    box.transform().SetLocalPosition({0, 0, 0});
    const Vec3 target{4, 8, -4};

    auto handle = StartInFrame(Actions::Move(box, target, 1.0f));
    const std::vector<Vec3> expected = {{1, 2, -1}, {2, 4, -2}, {3, 6, -3}, target};
    for (size_t i = 0; i < expected.size(); ++i) {
        if (i > 0) Frame();
        EXPECT_EQ(box.transform().localPosition(), expected[i]) << "write " << i;
        EXPECT_TRUE(handle.IsRunning()) << "write " << i;
    }
    Frame();
    EXPECT_EQ(box.transform().localPosition(), target);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TweenTest, TheTargetIsWrittenExactlyEvenWhereLerpWouldRoundAwayFromIt) {
    // a + (b - a) * 1 misses b in the last bit for these floats; the last write must be b itself.
    GameObject& box = Create("Box");
    box.transform().SetLocalPosition({10.4324322f, -9.48648643f, 5.70270252f});
    const Vec3 target{-39.0769234f, 32.3846169f, 28.3076916f};
    StartInFrame(Actions::Move(box, target, 0.3f));
    // At 0.25 s a frame, the 0.3 s tween is at 0.83 after its first write and past its end at the
    // second, so three more frames are enough to finish it. The comparison is exact on purpose; a
    // tolerance would hide the last-bit error.
    engine.Run(3, kDt);
    EXPECT_EQ(box.transform().localPosition(), target);
}

TEST_F(TweenTest, AwaitingATweenResumesInTheFrameAfterItsLastWrite) {
    GameObject& box = Create("Box");
    // -1 stands for "not seen yet". If the routine never resumes, resumedFrame stays -1 and cannot
    // equal lastWriteFrame + 1, so the test fails instead of passing by accident.
    long long resumedFrame = -1, lastWriteFrame = -1;
    // The lambda captures nothing and takes its data as parameters, because a coroutine copies its
    // parameters into its own frame, while captures stay in the lambda object. The pointer leads
    // to a local of the test, which outlives the frames run here.
    auto sequence = [](engine::Ref<GameObject> b, long long* resumed) -> engine::Routine {
        co_await Actions::ZoomTo(b, Vec3(2), 0.5f);
        *resumed = engine::Time::frameCount();
    };
    StartInFrame(sequence(box, &resumedFrame));
    // The scale is examined before each Frame, so the number noted is that of the frame that wrote
    // it. The limit of five keeps a routine that never resumes from hanging the test.
    for (int i = 0; i < 5 && resumedFrame < 0; ++i) {
        if (box.transform().localScale() == Vec3(2) && lastWriteFrame < 0) lastWriteFrame = engine::Time::frameCount();
        Frame();
    }
    EXPECT_EQ(box.transform().localScale(), Vec3(2));
    EXPECT_EQ(resumedFrame, lastWriteFrame + 1);
}

TEST_F(TweenTest, ZeroOrNegativeDurationWritesTheTargetAtOnceAndEndsNextFrame) {
    GameObject& box = Create("Box");
    auto& image = Create("Image").AddComponent<engine::ui::Image>();
    image.color = {0.2f, 0.4f, 0.6f, 1};
    struct Case {
        const char* name;
        std::function<engine::Routine()> make;
        std::function<bool()> atTarget;
    };
    const Quat turned = engine::math::Euler(0, 90, 0);
    // The cases share one box and one image and run in this order. The fade has to come before the
    // colour change, since it expects the red, green and blue set above. The two jumps have no
    // usable duration either: one has no distance to cover, the other no speed to cross it with.
    const std::vector<Case> cases = {
        {"Move 0", [&] { return Actions::Move(box, {1, 2, 3}, 0); },
         [&] { return box.transform().localPosition() == Vec3(1, 2, 3); }},
        {"Move -1", [&] { return Actions::Move(box, {-1, 0, 0}, -1); },
         [&] { return box.transform().localPosition() == Vec3(-1, 0, 0); }},
        {"ZoomTo 0", [&] { return Actions::ZoomTo(box, Vec3(3), 0); },
         [&] { return box.transform().localScale() == Vec3(3); }},
        {"FadeTo image 0", [&] { return Actions::FadeTo(image, 0.7f, 0); },
         [&] { return image.color == Color{0.2f, 0.4f, 0.6f, 0.7f}; }},
        {"ChangeColor image 0", [&] { return Actions::ChangeColor(image, Color::Black(), 0); },
         [&] { return image.color == Color::Black(); }},
        {"RotateTo 0", [&] { return Actions::RotateTo(box, Vec3(0, 90, 0), 0); },
         [&] { return AngleBetween(box.transform().localRotation(), turned) < kSame; }},
        {"Jump in place", [&] { return Actions::Jump(box, {5, 0, 5}, {5, 0, 5}, 1, 2); },
         [&] { return box.transform().localPosition() == Vec3(5, 0, 5); }},
        {"Jump without speed", [&] { return Actions::Jump(box, {0, 0, 0}, {1, 0, 0}, 0, 2); },
         [&] { return box.transform().localPosition() == Vec3(1, 0, 0); }},
    };
    for (const Case& c : cases) {
        auto handle = StartInFrame(c.make());
        // The target must already be there after the first step, although the handle still runs;
        // the next frame may only end the routine and must not move anything.
        EXPECT_TRUE(c.atTarget()) << c.name;
        EXPECT_TRUE(handle.IsRunning()) << c.name;
        Frame();
        EXPECT_TRUE(c.atTarget()) << c.name;
        EXPECT_FALSE(handle.IsRunning()) << c.name;
    }
}

TEST_F(TweenTest, MoveWithFixedTimeAdvancesByTheFixedStepWhateverTheFrameTook) {
    GameObject& box = Create("Box");
    // The distance of 100 makes each fixed step of 0.02 s worth 2 units. A tween driven by the
    // frame time would stand at 25 after the first write.
    StartInFrame(Actions::MoveWithFixedTime(box, {100, 0, 0}, 1.0f));
    EXPECT_NEAR(box.transform().localPosition().x, 2.0f, 1e-4f);   // 0.02 s of 1 s, not 0.25 s
    Frame();
    EXPECT_NEAR(box.transform().localPosition().x, 4.0f, 1e-4f);
}

// ---- alpha and colour ----

TEST_F(TweenTest, EveryFadeKeepsRedGreenBlueAndEndsExactlyOnTheAlpha) {
    const Color start{0.2f, 0.4f, 0.6f, 1};
    GameObject& carrier = Create("Carrier");
    auto& carried = carrier.AddComponent<engine::SpriteRenderer>();
    auto& sprite = Create("Sprite").AddComponent<engine::SpriteRenderer>();
    auto& particles = Create("Particles").AddComponent<engine::ParticleSystem>();
    auto& label = Create("Label").AddComponent<engine::ui::Text>();
    auto& text3d = Create("Text3D").AddComponent<engine::TextMesh>();
    auto& image = Create("Image").AddComponent<engine::ui::Image>();
    struct Case {
        const char* name;
        Color* color;
        std::function<engine::Routine()> make;
    };
    // Each case pairs a routine with the colour it should change. The first one passes the whole
    // object, so the tween has to find the SpriteRenderer on it; the particle case watches
    // startColor.
    const std::vector<Case> cases = {
        {"object", &carried.color, [&] { return Actions::FadeTo(carrier, 0.7f, 1); }},
        {"sprite", &sprite.color, [&] { return Actions::FadeTo(sprite, 0.7f, 1); }},
        {"particles", &particles.startColor, [&] { return Actions::FadeTo(particles, 0.7f, 1); }},
        {"label", &label.color, [&] { return Actions::FadeTo(label, 0.7f, 1); }},
        {"3D text", &text3d.color, [&] { return Actions::FadeTo(text3d, 0.7f, 1); }},
        {"image", &image.color, [&] { return Actions::FadeTo(image, 0.7f, 1); }},
    };
    for (const Case& c : cases) {
        *c.color = start;
        auto handle = StartInFrame(c.make());
        // The alpha goes from 1 to 0.7 in four equal steps of 0.3 / 4 = 0.075.
        const float alphas[] = {0.925f, 0.85f, 0.775f, 0.7f};
        for (int i = 0; i < 4; ++i) {
            if (i > 0) Frame();
            EXPECT_EQ(c.color->r, start.r) << c.name;
            EXPECT_EQ(c.color->g, start.g) << c.name;
            EXPECT_EQ(c.color->b, start.b) << c.name;
            EXPECT_NEAR(c.color->a, alphas[i], 1e-6f) << c.name << " write " << i;
        }
        // The loop allows rounding, but the last write must be the requested alpha itself, hence
        // the exact comparison.
        EXPECT_EQ(c.color->a, 0.7f) << c.name;
        Frame();
        EXPECT_FALSE(handle.IsRunning()) << c.name;
    }
}

TEST_F(TweenTest, ChangeColorOnAnObjectApproachesTheTargetWhileOnAnImageItArrives) {
    GameObject& carrier = Create("Carrier");
    auto& sprite = carrier.AddComponent<engine::SpriteRenderer>();
    auto& image = Create("Image").AddComponent<engine::ui::Image>();
    sprite.color = image.color = Color::Black();

    // Each write blends from the current colour: 0.25, then half the rest, then three quarters.
    auto objectRun = StartInFrame(Actions::ChangeColor(carrier, Color::White(), 1));
    EXPECT_EQ(sprite.color, Color::Black());   // first write at t = 0
    // The writes after the first use t = 0.25, 0.5 and 0.75: 0 + 0.25 = 0.25, then 0.25 + 0.75 *
    // 0.5 = 0.625, then 0.625 + 0.375 * 0.75 = 0.90625. The value repeats because the fourth frame
    // only ends the routine, so t = 1 is never written.
    const float objectSteps[] = {0.25f, 0.625f, 0.90625f, 0.90625f};
    for (float expected : objectSteps) {
        Frame();
        EXPECT_NEAR(sprite.color.r, expected, 1e-6f);
    }
    EXPECT_FALSE(objectRun.IsRunning());
    EXPECT_NE(sprite.color, Color::White());

    auto imageRun = StartInFrame(Actions::ChangeColor(image, Color::White(), 1));
    // The image's first write is already at t = 0.25, one step ahead of the object's, so its
    // fourth is at t = 1 and lands on white.
    const float imageSteps[] = {0.25f, 0.625f, 0.90625f, 1.0f};
    for (size_t i = 0; i < 4; ++i) {
        if (i > 0) Frame();
        EXPECT_NEAR(image.color.r, imageSteps[i], 1e-6f);
    }
    EXPECT_EQ(image.color, Color::White());
    Frame();
    EXPECT_FALSE(imageRun.IsRunning());
}

TEST_F(TweenTest, SpriteTweensOnAnObjectWithoutASpriteLogAndEnd) {
    GameObject& bare = Create("Bare");
    // The message is expected here, so the echo is off while it is raised. The log still records
    // it, which is what the Contains check below relies on.
    engine::Log::SetEcho(false);
    auto fade = StartInFrame(Actions::FadeTo(bare, 0, 1));
    auto tint = StartInFrame(Actions::ChangeColor(bare, Color::Black(), 1));
    engine::Log::SetEcho(true);
    // Without a sprite, both routines must be over within their first step; no further frame is
    // run before this check.
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_FALSE(tint.IsRunning());
    EXPECT_TRUE(engine::Log::Contains("'Bare' has no SpriteRenderer"));
}

// ---- rotation ----

TEST_F(TweenTest, RotationsEndOnTheirTargets) {
    GameObject& box = Create("Box");
    auto run = [&](engine::Routine r) {
        auto handle = StartInFrame(std::move(r));
        // After the first write, three frames bring the remaining writes and the fourth ends the
        // routine, so a one-second turn needs exactly these four.
        for (int i = 0; i < 4 && handle.IsRunning(); ++i) Frame();
        EXPECT_FALSE(handle.IsRunning());
    };

    run(Actions::RotateTo(box, Vec3(0, 120, 0), 1));
    EXPECT_LT(AngleBetween(box.transform().localRotation(), engine::math::Euler(0, 120, 0)), kSame);

    // World rotation under a turned parent.
    GameObject& parent = Create("Parent");
    parent.transform().SetLocalRotation(engine::math::Euler(0, 45, 0));
    GameObject& child = engine.scene().CreateObject("Child", &parent.transform());
    const Quat world = engine::math::Euler(30, 0, 0);
    // The child inherits 45 degrees from its parent. Writing the target as a local rotation would
    // leave the child 45 degrees off in the world, far outside kSame.
    run(Actions::RotateTo(child, world, 1));
    EXPECT_LT(AngleBetween(child.transform().rotation(), world), kSame);

    // RotateBy turns about the object's own axes from where it started.
    box.transform().SetLocalRotation(engine::math::Euler(90, 0, 0));
    const Quat start = box.transform().rotation();
    StartInFrame(Actions::RotateBy(box, Vec3(0, 0, 60), 1));
    EXPECT_NEAR(AngleBetween(box.transform().rotation(), start), 15, 1e-2f);   // a quarter of the way
    engine.Run(4, kDt);
    // The turn is multiplied on the right of the start, which makes it a turn about the object's
    // own axes. The start is tilted by 90 degrees about x so that the other order would give a
    // different rotation.
    EXPECT_LT(AngleBetween(box.transform().rotation(), start * engine::math::Euler(0, 0, 60)), kSame);
}

TEST_F(TweenTest, RotateAlwaysSpinsAtItsSpeedUntilStopped) {
    GameObject& box = Create("Box");
    auto handle = StartInFrame(Actions::RotateAlways(box, Vec3(0, 1, 0), 90));   // 22.5 degrees a frame
    // The first step plus three frames make four turns of 22.5 degrees, 90 in all.
    engine.Run(3, kDt);
    EXPECT_LT(AngleBetween(box.transform().localRotation(), engine::math::Euler(0, 90, 0)), kSame);
    engine.Run(20, kDt);
    EXPECT_TRUE(handle.IsRunning());
    // The routine has no end of its own, so the host that runs it has to stop it. One more frame
    // then shows that the rotation stays as it was.
    host.StopRoutine(handle);
    const Quat stopped = box.transform().localRotation();
    Frame();
    EXPECT_EQ(box.transform().localRotation(), stopped);
}

TEST_F(TweenTest, RotateAgainstTargetKeepsOnlyARollAndSurvivesADegenerateDirection) {
    GameObject& obj = Create("Obj");
    GameObject& target = Create("Target");
    Frame();   // a frame time of 0.25 s: 8 x 0.25 reaches the roll in one call

    obj.transform().SetPosition({1, 0, 0});
    target.transform().SetPosition({0, 1, 0});
    Actions::RotateAgainstTarget(obj, target);
    const Quat q = obj.transform().rotation();
    // A pure roll about z has no x or y part in its quaternion, and the length shows that the
    // result is still a unit rotation.
    EXPECT_NEAR(q.x, 0, 1e-6f);
    EXPECT_NEAR(q.y, 0, 1e-6f);
    EXPECT_NEAR(glm::length(q), 1, 1e-5f);

    // Looking straight down -z with z as the up hint leaves no roll at all: keep the rotation.
    obj.transform().SetRotation(engine::math::Euler(0, 0, 30));
    obj.transform().SetPosition({0, 0, -1});
    target.transform().SetPosition({0, 0, -2});
    Actions::RotateAgainstTarget(obj, target);
    // With the direction parallel to the up hint, their cross product is zero and gives no axis to
    // build a rotation from. The 30 degrees set beforehand make a reset to identity visible.
    EXPECT_LT(AngleBetween(obj.transform().rotation(), engine::math::Euler(0, 0, 30)), kSame);
}

// ---- shake and jump ----

TEST_F(TweenTest, ShakeReplacesXYWithNoiseThenStepsHalfwayHomeForAHalfSecondShake) {
    GameObject& box = Create("Box");
    const Vec3 home{2, 4, 1};
    box.transform().SetLocalPosition(home);
    const float magnitude = 0.5f, speed = 3;

    // Seeding twice with the same number lets the test draw the value that DoShake will draw. This
    // holds only while DoShake takes this same range as its first random number.
    engine::Random::Seed(77);
    const float seed = engine::Random::Range(-1000.0f, 1000.0f);
    engine::Random::Seed(77);
    auto handle = StartInFrame(Actions::DoShake(box, 0.5f, magnitude, speed));

    // First step: elapsed 0.25, p = 0.5, still full strength.
    const float a = seed + 0.5f * speed;
    const Vec3 first = box.transform().localPosition();
    // The expression 2n - 1 centres the noise, so a sample of 0.5 gives no offset. The result is
    // the position itself and is not added to home, so the 2 and 4 of home do not appear.
    EXPECT_FLOAT_EQ(first.x, (2 * SimplexNoise::Noise(a, 0, 0) - 1) * magnitude);
    EXPECT_FLOAT_EQ(first.y, (2 * SimplexNoise::Noise(0, a, 0) - 1) * magnitude);
    EXPECT_EQ(first.z, home.z);

    Frame();   // p = 1: the damper has reached 0
    const Vec3 last = box.transform().localPosition();
    EXPECT_EQ(last, Vec3(0, 0, home.z));
    Frame();   // back min(0.5, 1) of the way
    // From (0, 0, 1) half of the way to (2, 4, 1) is (1, 2, 1). The next frame ends the routine
    // without another step, so the box stays there.
    EXPECT_EQ(box.transform().localPosition(), engine::math::Lerp(last, home, 0.5f));
    EXPECT_TRUE(handle.IsRunning());
    Frame();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(box.transform().localPosition(), engine::math::Lerp(last, home, 0.5f));
}

TEST_F(TweenTest, ShakeOfASecondOrMoreEndsExactlyHome) {
    GameObject& box = Create("Box");
    const Vec3 home{0.3f, -0.7f, 5};
    box.transform().SetLocalPosition(home);
    auto handle = StartInFrame(Actions::DoShake(box, 1.0f, 2, 10));
    // Three frames finish the shake, one goes home and one ends the routine; the sixth is to
    // spare. With a duration of 1 the step home is min(1, 1), the whole way.
    engine.Run(6, kDt);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(box.transform().localPosition(), home);
}

TEST_F(TweenTest, JumpFollowsAHalfSineAndLandsExactlyOnTheEnd) {
    GameObject& box = Create("Box");
    // 2 units at 2 units per second: one second, four frames.
    auto handle = StartInFrame(Actions::Jump(box, {0, 0, 0}, {2, 0, 0}, 2, 1));
    const float s = std::sin(3.14159265f / 4);
    // The points lie at a quarter, half and three quarters of the way, with heights sin(45°) =
    // 0.707, 1 and 0.707 for a jump height of 1.
    const std::vector<Vec3> arc = {{0.5f, s, 0}, {1, 1, 0}, {1.5f, s, 0}};
    for (size_t i = 0; i < arc.size(); ++i) {
        if (i > 0) Frame();
        EXPECT_NEAR(box.transform().localPosition().x, arc[i].x, 1e-5f) << i;
        EXPECT_NEAR(box.transform().localPosition().y, arc[i].y, 1e-5f) << i;
    }
    Frame();
    // The sine of pi in float is not exactly 0, so this exact comparison holds only if the end
    // point itself is written.
    EXPECT_EQ(box.transform().localPosition(), Vec3(2, 0, 0));
    Frame();
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TweenTest, JumpOvershootingByMoreThanAnArcStillLandsFlat) {
    // 0.1 units at 1 unit per second in a 0.25 s frame: d jumps to 2.5, where the sine is back at 1.
    GameObject& box = Create("Box");
    StartInFrame(Actions::Jump(box, {0, 0, 0}, {0.1f, 0, 0}, 1, 3));
    // An unclamped arc would put the box 3 units up here, at 2.5 times its path; the end must win
    // in the very first write.
    EXPECT_EQ(box.transform().localPosition(), Vec3(0.1f, 0, 0));
}

// ---- lifetime ----

TEST_F(TweenTest, ATweenStopsWhenTheObjectRunningItIsDeactivated) {
    GameObject& box = Create("Box");
    auto handle = StartInFrame(Actions::Move(box, {4, 0, 0}, 1));
    Frame();
    EXPECT_EQ(box.transform().localPosition().x, 2);
    // Switches off the object that runs the routine, not the box it moves. The handle stops at
    // once, without a further frame, and the box keeps the 2 units it has covered.
    hostObject.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    engine.Run(4, kDt);
    EXPECT_EQ(box.transform().localPosition().x, 2);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    GameObject& box = Create("Box");
    auto& image = Create("Image").AddComponent<engine::ui::Image>();
    auto move = StartInFrame(Actions::Jump(box, {0, 0, 0}, {4, 0, 0}, 1, 1));
    auto fade = StartInFrame(Actions::FadeTo(image, 0, 1));
    engine.scene().Destroy(box);
    engine.scene().Destroy(image.gameObject());
    // Both targets are gone before the routines are resumed, so each has to notice this before it
    // touches its target again.
    Frame();
    EXPECT_FALSE(move.IsRunning());
    EXPECT_FALSE(fade.IsRunning());

    // An empty reference is handled like a destroyed target: the routine ends in its first step.
    auto none = StartInFrame(Actions::Move(engine::Ref<GameObject>(), {1, 0, 0}, 1));
    EXPECT_FALSE(none.IsRunning());
}
