/*
 * Plays press, drag and release sequences against a ButtonSprite and checks its clicks, hover
 * state, tint and the ray it casts. Hits are scripted: ScriptedPhysics answers from its hitting
 * flag whatever the ray, so the pointer's position matters only to the tests that inspect the
 * recorded ray. A test sets the input and the flag first, then runs a frame for the button to
 * react to them. SetUp already runs one frame, so the button has its camera before a test body
 * begins.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/util/ButtonSprite.h"
#include "platform/app/Engine.h"
#include "platform/scene/Screen.h"

namespace {

// A physics world whose ray hits `target` exactly when `hitting` is set; it records the last ray.
struct ScriptedPhysics : engine::PhysicsWorld {
    engine::Collider* target = nullptr;
    bool hitting = false;
    engine::Ray lastRay;
    float lastDistance = 0;
    // Counts misses as well as hits, so an unchanged count means that no ray was cast at all.
    int casts = 0;
    void Step(engine::Scene&, float) override {}
    void DeliverTriggers(engine::Scene&) override {}
    // Only the collider is filled in on a hit; the other fields of hit keep what the caller put
    // there.
    bool Raycast(const engine::Ray& ray, float maxDistance, engine::RaycastHit& hit, int) override {
        lastRay = ray;
        lastDistance = maxDistance;
        ++casts;
        if (!hitting || !target) return false;
        hit.collider = target;
        return true;
    }
};

class ButtonSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto world = std::make_unique<ScriptedPhysics>();
        // The plain pointer is taken before the move gives ownership to the engine, and is how the
        // tests go on scripting hits.
        physics = world.get();
        e.SetPhysics(std::move(world));
        e.SetInputSource(&input);

        engine::GameObject& camObject = e.scene().CreateObject("Main Camera");
        camObject.tag = "MainCamera";
        camObject.transform().SetPosition({0, 0, -10});
        cam = &camObject.AddComponent<engine::Camera>();

        engine::GameObject& b = e.scene().CreateObject("Button");
        sprite = &b.AddComponent<engine::SpriteRenderer>();
        box = &b.AddComponent<engine::BoxCollider>();
        button = &b.AddComponent<ButtonSprite>();
        button->targetGraphic = sprite;
        button->boxCollider = box;
        button->normalColor = {1, 1, 1, 1};
        button->hoverColor = {0, 0, 0, 1};
        button->onClick.Add([this] { ++clicks; });
        // Scripted hits name the same collider that the button holds as its boxCollider.
        physics->target = box;
        e.Frame(kDt);   // start: the button takes the main camera
    }

    static constexpr float kDt = 0.02f;
    engine::Engine e;
    engine::ScriptedInput input;
    ScriptedPhysics* physics = nullptr;
    engine::Camera* cam = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::BoxCollider* box = nullptr;
    ButtonSprite* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonSpriteTest, PressAndReleaseOnTheBoxClick) {
    ASSERT_EQ(button->cam.Get(), cam);
    physics->hitting = true;
    input.Press({270, 480});
    e.Frame(kDt);
    EXPECT_TRUE(button->isHovered);
    EXPECT_EQ(clicks, 0);
    e.Run(10, kDt);
    EXPECT_TRUE(button->isHovered) << "held on the box";
    // The press frame and the ten held frames make eleven steps, each keeping 0.8 of the distance
    // to the hover colour's 0, so red ends at about 0.086.
    EXPECT_NEAR(sprite->color.r, std::pow(0.8f, 11), 1e-4f) << "a fifth of the way left each frame";
    input.Release();
    e.Frame(kDt);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isHovered);
    EXPECT_FLOAT_EQ(physics->lastDistance, ButtonSprite::kRayLength);
}

TEST_F(ButtonSpriteTest, DraggingOffTheBoxCancelsThePress) {
    physics->hitting = true;
    input.Press({270, 480});
    e.Frame(kDt);
    physics->hitting = false;   // the pointer left the box
    e.Frame(kDt);
    EXPECT_FALSE(button->isHovered);
    physics->hitting = true;    // ... and came back before release: no press to finish
    e.Frame(kDt);
    EXPECT_FALSE(button->isHovered);
    input.Release();
    e.Frame(kDt);
    EXPECT_EQ(clicks, 0) << "released on the box, but the press was cancelled";
}

TEST_F(ButtonSpriteTest, APressElsewhereDraggedOntoTheBoxDoesNotClick) {
    input.Press({10, 10});
    e.Frame(kDt);
    // The pointer is already down when the box starts to be hit. A click needs the press itself to
    // land on the box, so the release that follows must not count.
    physics->hitting = true;
    input.Move({270, 480});
    e.Frame(kDt);
    input.Release();
    e.Frame(kDt);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isHovered);
}

TEST_F(ButtonSpriteTest, AReleaseOffTheBoxOrAPressElsewhereDoesNothing) {
    button->fadeDuration = 0;   // tints switch at once, so each frame's state shows in the colour
    struct Case {
        const char* what;
        bool pressOnTheBox;
        bool releaseAsItLeaves;   // released on the frame the pointer leaves the box, else a frame later
    };
    const Case cases[] = {
        {"pressed on the box, released as the pointer leaves it", true, true},
        {"pressed on the box, released after leaving it", true, false},
        {"pressed and released elsewhere", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The three rows share one button and one counter. The count restarts here, and the checks
        // at the end of a row make sure that the next one starts unhovered and in the normal
        // colour.
        clicks = 0;
        physics->hitting = c.pressOnTheBox;
        input.Press({270, 480});
        e.Frame(kDt);
        EXPECT_EQ(button->isHovered, c.pressOnTheBox);
        EXPECT_EQ(sprite->color, c.pressOnTheBox ? button->hoverColor : button->normalColor);
        physics->hitting = false;
        input.Move({10, 10});
        // Without this frame the button meets the miss and the release together; with it, the
        // button first sees a frame off the box with the pointer still down.
        if (!c.releaseAsItLeaves) e.Frame(kDt);
        input.Release();
        e.Frame(kDt);
        // The frame that ends a hover can still show the pressed tint, so the normal colour is
        // checked one frame later.
        e.Frame(kDt);
        EXPECT_EQ(clicks, 0);
        EXPECT_FALSE(button->isHovered);
        EXPECT_EQ(sprite->color, button->normalColor);
    }
}

TEST_F(ButtonSpriteTest, TheTintEasesBackAtTheFadeRateAndAZeroFadeSnaps) {
    physics->hitting = true;
    input.Press({270, 480});
    e.Frame(kDt);
    // One frame of 0.02 s with a 0.1 s fade moves a fifth of the way.
    EXPECT_NEAR(sprite->color.r, 0.8f, 1e-4f);
    // With no fade time the next frame must land exactly on the target colour, which is why the
    // comparisons below are exact.
    button->fadeDuration = 0;
    e.Frame(kDt);
    EXPECT_EQ(sprite->color, button->hoverColor);
    physics->hitting = false;
    e.Frame(kDt);   // leaves the box: still the pressed tint this frame
    e.Frame(kDt);
    EXPECT_EQ(sprite->color, button->normalColor);
}

TEST_F(ButtonSpriteTest, ThePerspectiveRayGoesThroughThePointersPixel) {
    // The button is not rotated, so its forward has no x part, and a ray leaning to the right can
    // only come from the pointer.
    input.Move({540, 480});   // right edge, middle height
    e.Frame(kDt);
    const engine::Ray& ray = physics->lastRay;
    const engine::Vec3 far = ray.GetPoint(10);
    // Projecting a point of the ray back to the screen must return the pointer's pixel, which
    // checks origin and direction together without repeating the ray's formula.
    const engine::Vec3 px = cam->WorldToScreenPoint(far);
    EXPECT_NEAR(px.x, 540, 0.05f);
    EXPECT_NEAR(px.y, 480, 0.05f);
    EXPECT_GT(ray.direction.x, 0.1f) << "not the button's forward: the pointer decides";
}

TEST_F(ButtonSpriteTest, TheOrthographicRayStartsAtThePointerAndRunsAlongTheButtonsForward) {
    cam->orthographic = true;
    cam->orthographicSize = 4;
    button->transform().SetEulerAngles({0, 90, 0});   // forward is +x
    input.Move({270 + 135, 480 + 240});                // a quarter of the width right, a quarter up
    e.Frame(kDt);
    const engine::Ray& ray = physics->lastRay;
    // orthographicSize is half the view's height, so half the width is 4 * 540 / 960 = 2.25. The
    // pointer is half way from the centre to the right edge, giving x = 1.125, and half way to the
    // top, giving y = 2.
    const float halfWidth = 4 * 540.0f / 960.0f;
    EXPECT_NEAR(ray.origin.x, halfWidth / 2, 1e-4f);
    EXPECT_NEAR(ray.origin.y, 2, 1e-4f);
    // The ray starts at the camera's own depth, although its direction comes from the button.
    EXPECT_NEAR(ray.origin.z, -10, 1e-4f);
    EXPECT_NEAR(ray.direction.x, 1, 1e-5f);
}

TEST_F(ButtonSpriteTest, WithoutACameraOrBoxNothingIsHit) {
    // The tagged camera is still in the scene, so the unchanged cast count also shows that the
    // button doesn't pick it up again during these frames.
    button->cam.Reset();
    physics->hitting = true;
    const int before = physics->casts;
    input.Tap({270, 480});
    e.Run(2, kDt);
    EXPECT_EQ(physics->casts, before);
    EXPECT_EQ(clicks, 0);

    button->cam = cam;
    // The physics world goes on reporting box as hit, but with the button's reference cleared that
    // hit must not count as its own.
    button->boxCollider.Reset();
    input.Tap({270, 480});
    e.Run(2, kDt);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
