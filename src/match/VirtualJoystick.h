#pragma once
// VirtualJoystick: the on-screen steering pad. A press or drag that starts on the pad turns the
// pointer's place on it into a direction on the ground plane — x to the right, z up the screen,
// y always 0, length at most 1 — and moves the knob a third of the pad's size that way. Lifting the
// pointer sets the direction to zero and re-centres the knob.
//
// It sits on the pad's object, below a canvas with an EventSystem in the scene; the pad's image
// (bgImg) is the input area and the knob (jsImg, usually the pad's child) moves inside it. A drag
// that began on the pad keeps steering wherever the pointer goes: past the edge the direction keeps
// length 1 and the knob stays on the circle of a third of the pad's size.
//
//   auto& pad = scene.CreateObject("Joystick", &canvas.transform());
//   pad.AddComponent<engine::ui::RectTransform>().sizeDelta = {300, 300};
//   auto& joystick = pad.AddComponent<VirtualJoystick>();
//   joystick.bgImg = &pad.AddComponent<engine::ui::Image>();
//   joystick.jsImg = knobImage;
//   engine::Vec3 steer = joystick.InputDirection();

#include "platform/scene/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Image.h"

class VirtualJoystick : public engine::Behaviour,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IPointerUpHandler {
public:
    engine::Ref<engine::ui::Image> bgImg;   ///< the pad's background; its rectangle (pivot at its centre) is the input area
    engine::Ref<engine::ui::Image> jsImg;   ///< the knob, moved by its anchored position

    /// The steering direction: x right, y 0, z up the screen, length at most 1; zero when released.
    engine::Vec3 InputDirection() const { return inputDirection; }
    /// Sets the direction (for an autopilot or a test) and places the knob to match. y is dropped,
    /// a longer vector is cut to length 1 and a value that is not finite counts as zero.
    void SetInputDirection(engine::Vec3 direction);

    /// Down on the pad: steers toward the press, as a drag does.
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    /// A drag that began on the pad: steers toward the pointer, wherever it is.
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    /// The pointer was lifted: direction zero, knob back to the centre.
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

protected:
    void Start() override;
    /// A pad switched off while held would never hear its pointer come up: it lets go here.
    void OnDisable() override;

private:
    void PlaceKnob();

    engine::Vec3 inputDirection{0, 0, 0};
};
