#include "common/util/SwipeGesture.h"

#include <cmath>

#include "platform/scene/Input.h"
#include "platform/core/Time.h"

engine::PerRun<engine::Event<std::string, engine::Vec3, engine::Vec3>> SwipeGesture::OnSwipe;

namespace {
/// The angle in degrees between unit vector `d` and `axis`. The cosine is clamped: rounding can
/// push a dot product of parallel vectors just past 1, where acos gives NaN and the swipe is lost.
float AngleTo(engine::Vec2 d, engine::Vec2 axis) {
    return std::acos(engine::math::Clamp(glm::dot(d, axis), -1.0f, 1.0f)) * engine::math::kRad2Deg;
}
}  // namespace

void SwipeGesture::Update() {
    if (OnSwipe.empty()) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        startPos = engine::Input::mousePosition();
        startTime = static_cast<float>(engine::Time::time());
        return;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        endPos = engine::Input::mousePosition();
        const engine::Vec2 stroke = endPos - startPos;
        const float velocity = glm::length(stroke) / (static_cast<float>(engine::Time::time()) - startTime);
        CheckSwipe(velocity, stroke);
    }
}

void SwipeGesture::CheckSwipe(float velocity, engine::Vec2 stroke) {
    if (!(velocity > minVelocity)) return;
    const float length = glm::length(stroke);
    if (!(length > minSwipeDistance)) return;
    const engine::Vec2 d = length > 1e-5f ? stroke / length : engine::Vec2(0, 0);

    const float ax = AngleTo(d, mXAxis);
    if (ax < angleRange) {
        OnSwipe.Invoke("right", {0, 0, -90}, {0, 0, -90});
    } else if (180 - ax < angleRange) {
        OnSwipe.Invoke("left", {0, 0, 90}, {0, 0, 90});
    } else {
        const float ay = AngleTo(d, mYAxis);
        if (ay < angleRange) {
            OnSwipe.Invoke("up", {90, 0, 0}, {0, 0, 0});
        } else if (180 - ay < angleRange) {
            OnSwipe.Invoke("down", {-90, 0, 0}, {0, 0, 180});
        }
    }
}
