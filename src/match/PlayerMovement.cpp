#include "match/PlayerMovement.h"

#include <cmath>

#include "match/GlobalData.h"
#include "match/PlayField.h"
#include "match/PlayerView.h"
#include "match/VirtualJoystick.h"
#include "platform/scene/Input.h"
#include "platform/core/Time.h"

namespace {

constexpr float kTiny = 1e-6f;

}  // namespace

engine::Vec3 PlayerMovement::RotateTowards(const engine::Vec3& current, const engine::Vec3& target, float maxRadians) {
    const float currentLength = glm::length(current);
    const float targetLength = glm::length(target);
    // Negated comparisons make a NaN length or step leave the heading unchanged too.
    if (!(currentLength > kTiny) || !(targetLength > kTiny) || !(maxRadians > 0)) return current;
    const engine::Vec3 from = current / currentLength;
    const engine::Vec3 to = target / targetLength;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(engine::math::Clamp(glm::dot(from, to), -1, 1));
    if (angle <= maxRadians) return to * currentLength;

    engine::Vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < kTiny) {
        // Opposite directions: any perpendicular axis works; the world's up keeps a ground
        // heading on the ground.
        const engine::Vec3 up(0, 1, 0);
        // Removing the part of up that lies along from leaves a perpendicular axis; a vertical
        // from leaves nothing, hence the fallback to x.
        axis = up - from * glm::dot(from, up);
        if (glm::length(axis) < kTiny) axis = engine::Vec3(1, 0, 0) - from * from.x;
    }
    return (glm::angleAxis(maxRadians, glm::normalize(axis)) * from) * currentLength;
}

void PlayerMovement::Awake() {
    if (!pv) pv = GetComponent<PlayerView>();
}

engine::Vec3 PlayerMovement::SteeringDirection() const {
    const engine::Vec2 stick = engine::Input::steeringStick();
    if (stick != engine::Vec2(0)) {
        // The stick's y is up the screen, which the camera rig maps to world +z.
        const engine::Vec3 d(stick.x, 0, stick.y);
        const float length = glm::length(d);
        return length > 1 ? d / length : d;
    }
    return joystick ? joystick->InputDirection() : engine::Vec3(0);
}

void PlayerMovement::Update() {
    if (!GlobalData::isToMove) return;
    // A touch anywhere on the screen drives the craft; only the joystick's direction steers it.
    if (engine::Input::GetMouseButtonDown()) isDown = true;
    const bool stickHeld = engine::Input::steeringStick() != engine::Vec2(0);
    if (engine::Input::GetMouseButtonUp()) {
        isDown = false;
        if (!stickHeld) return;
    }
    if (!isDown && !stickHeld) return;

    const float dt = engine::Time::deltaTime();
    const float speed = pv ? pv->speed : 0;
    engine::Transform& self = transform();

    self.SetPosition(PlayField::Clamp(self.position() + self.forward() * (speed * dt)));

    // The whole turn of this frame is taken at once. Easing into it by a fixed fraction per frame
    // would make the turn rate follow the frame rate (at 120 frames a second it took under half).
    const engine::Vec3 heading = RotateTowards(self.forward(), SteeringDirection(), speed * dt);
    self.SetRotation(engine::math::LookRotation(heading));
}
