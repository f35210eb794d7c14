#include <gtest/gtest.h>

#include "match/VirtualJoystick.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// A 300×300 pad centred at reference (540, 1520), y down, with a 100×100 knob inside it.
class VirtualJoystickTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::ui::RectTransform& pad = Box("Joystick", kCentre, {300, 300});
        Box("Knob", {150, 150}, {100, 100}, &pad.gameObject());
        BindKnob(pad);
    }
    void BindKnob(engine::ui::RectTransform& pad) {
        joystick = &pad.gameObject().AddComponent<VirtualJoystick>();
        joystick->bgImg = pad.GetComponent<engine::ui::Image>();
        knob = pad.transform().Find("Knob")->gameObject().GetComponent<engine::ui::RectTransform>();
        joystick->jsImg = knob->GetComponent<engine::ui::Image>();
    }
    static void ExpectNear(Vec3 got, Vec3 want, const std::string& what) {
        EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
        EXPECT_EQ(got.y, 0) << what;
        EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
    }
    static constexpr Vec2 kCentre{540, 1520};
    VirtualJoystick* joystick = nullptr;
    engine::ui::RectTransform* knob = nullptr;
};

TEST_F(VirtualJoystickTest, PressesAndDragsOnThePadSteerAndMoveTheKnob) {
    const float d = 0.70710678f;
    struct Case {
        const char* name;
        Vec2 offset;        // from the pad's centre, reference units, y down
        Vec3 direction;
        Vec2 knob;          // anchored position, y up
    };
    const std::vector<Case> cases = {
        {"centre", {0, 0}, {0, 0, 0}, {0, 0}},
        {"right edge", {150, 0}, {1, 0, 0}, {100, 0}},
        {"top edge is +z", {0, -150}, {0, 0, 1}, {0, 100}},
        {"half way down-right", {75, 75}, {0.5f, 0, -0.5f}, {50, -50}},
        {"beyond the corner: length 1, knob on a third", {300, -300}, {d, 0, d}, {100 * d, 100 * d}},
        {"far beyond the left edge", {-900, 0}, {-1, 0, 0}, {-100, 0}},
    };
    // The same on a portrait phone and on a landscape window: the pad is never stretched.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1920, 1080}}) {
        engine::Screen::SetSize(w, h);
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + " at " + std::to_string(w) + "x" + std::to_string(h);
            // Pressed there directly (inside the pad), or dragged there from the centre.
            if (std::abs(c.offset.x) < 150 && std::abs(c.offset.y) < 150) {
                Press(kCentre + c.offset);
                ExpectNear(joystick->InputDirection(), c.direction, what + ", pressed");
                Release();
            }
            Press(kCentre);
            MoveTo(kCentre + Vec2(c.offset.x * 0.5f + 40, c.offset.y * 0.5f));   // somewhere on the way
            MoveTo(kCentre + c.offset);
            ExpectNear(joystick->InputDirection(), c.direction, what + ", dragged");
            EXPECT_LE(glm::length(joystick->InputDirection()), 1 + 1e-5f) << what;
            EXPECT_NEAR(knob->anchoredPosition.x, c.knob.x, 1e-2f) << what;
            EXPECT_NEAR(knob->anchoredPosition.y, c.knob.y, 1e-2f) << what;
            Release();
            EXPECT_EQ(joystick->InputDirection(), Vec3(0)) << what << ": released";
            EXPECT_EQ(knob->anchoredPosition, Vec2(0, 0)) << what << ": knob re-centred";
        }
    }
}

TEST_F(VirtualJoystickTest, OnlyPressesThatStartOnThePadSteer) {
    Press(kCentre + Vec2(140, 0));
    MoveTo({100, 200});   // dragged out of the pad and far away: still steering
    EXPECT_GT(glm::length(joystick->InputDirection()), 0.99f);
    Release();

    Press({100, 200});    // a touch elsewhere on the screen
    MoveTo(kCentre + Vec2(150, 0));
    EXPECT_EQ(joystick->InputDirection(), Vec3(0)) << "dragging onto the pad does not take it over";
    Release();

    // Hidden while held (the play page closes): it lets go instead of keeping the last direction.
    Press(kCentre + Vec2(0, -150));
    joystick->gameObject().SetActive(false);
    EXPECT_EQ(joystick->InputDirection(), Vec3(0));
    EXPECT_EQ(knob->anchoredPosition, Vec2(0, 0));
    Release();
}

TEST_F(VirtualJoystickTest, BadValuesAndAShapelessPadAreHarmless) {
    joystick->SetInputDirection({3, 7, 4});
    ExpectNear(joystick->InputDirection(), {0.6f, 0, 0.8f}, "cut to length 1, y dropped");
    EXPECT_NEAR(knob->anchoredPosition.x, 60, 1e-3f);
    joystick->SetInputDirection({std::nanf(""), 0, 1});
    EXPECT_EQ(joystick->InputDirection(), Vec3(0));

    // The pad laid out to no width in the middle of a drag: the move is ignored rather than
    // dividing by zero, and the last direction stands.
    joystick->SetInputDirection(Vec3(0));
    Press(kCentre + Vec2(75, 0));
    ExpectNear(joystick->InputDirection(), {0.5f, 0, 0}, "pressed");
    joystick->bgImg->GetComponent<engine::ui::RectTransform>()->sizeDelta = {0, 300};
    MoveTo(kCentre + Vec2(120, 0));
    ExpectNear(joystick->InputDirection(), {0.5f, 0, 0}, "moved on a shapeless pad");
    Release();
    EXPECT_EQ(joystick->InputDirection(), Vec3(0));
}

}  // namespace
