#pragma once
// PlayerMovement: the steering of the player's own craft. Its presence, enabled, marks the player's
// craft: a pull that commits on it switches it off, and the respawn switches it on again.
//
// While the screen is held (the primary pointer went down anywhere and has not come up) and the
// craft may move (GlobalData::isToMove), the craft drives along its heading at pv.speed units per
// second and turns that heading toward the joystick's direction by at most pv.speed radians per
// second. The knob's direction decides the turn, not its distance from the centre; a released
// joystick (zero direction) leaves the heading as it is. The turned heading is taken in the same
// frame, so the turn rate is the same at every frame rate: a 120 Hz phone turns as fast as a
// 30 Hz one.
//
// On desktop the keyboard or a gamepad steers too: while Input::steeringStick() is off centre it
// counts as a held screen with the stick's direction (x right, y up the screen), so arrows and WASD
// drive the craft without the mouse.
//
// After each move the position is clamped into the PlayField: pushed against the edge, the craft
// slides along it.

#include "platform/scene/Behaviour.h"
#include "platform/core/Math.h"

class PlayerView;
class VirtualJoystick;

class PlayerMovement : public engine::Behaviour {
public:
    engine::Ref<VirtualJoystick> joystick;   ///< the on-screen pad whose direction steers the craft
    engine::Ref<PlayerView> pv;              ///< the craft: its speed (units/s, rad/s); this object's when unset
    bool isDown = false;                     ///< the screen is being touched (the touch may be anywhere)

    /// `current` turned toward `target` by at most `maxRadians`, keeping the length of `current`.
    /// A zero `target` (or `current`) gives `current` unchanged; an opposite `target` turns about
    /// the world's up axis.
    static engine::Vec3 RotateTowards(const engine::Vec3& current, const engine::Vec3& target, float maxRadians);

protected:
    void Awake() override;
    void Update() override;

private:
    /// The steering direction of this frame on the ground plane (x right, z up the screen).
    engine::Vec3 SteeringDirection() const;
};
