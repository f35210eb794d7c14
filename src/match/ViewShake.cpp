/*
 * Shake only resets the age; LateUpdate then advances it and overwrites the camera's offset until
 * the time runs out.
 */
#include "match/ViewShake.h"

#include <cmath>

#include "platform/core/Time.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
// Two frequencies that never line up, so the eye wanders instead of swinging on a line.
constexpr float kRightHz = 23, kUpHz = 17;
}  // namespace

engine::Vec3 ViewShake::Offset(float t, float size) {
    // The negated test also catches a NaN time.
    if (!(t >= 0) || t >= kSeconds) return {0, 0, 0};
    const float left = 1 - t / kSeconds;
    // The fade is squared: halfway through, left is 0.5 and the size a quarter.
    const float s = size * left * left;
    return {s * std::sin(kTwoPi * kRightHz * t + 0.5f), s * std::sin(kTwoPi * kUpHz * t + 2.0f), 0};
}

void ViewShake::Shake() {
    if (camera) age_ = 0;
}

void ViewShake::LateUpdate() {
    if (age_ < 0 || !camera) return;
    age_ += engine::Time::deltaTime();
    if (age_ >= kSeconds) {
        camera->viewShake = {0, 0, 0};
        age_ = -1;
        return;
    }
    const float distance = glm::length(camera->transform().localPosition());
    camera->viewShake = Offset(age_, amplitude * distance);
}

void ViewShake::OnDisable() {
    // LateUpdate stops running once disabled, so a leftover offset would stay on the camera.
    if (camera) camera->viewShake = {0, 0, 0};
    age_ = -1;
}
