#include "match/WalkCycle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kWalking = 0.3f;   // metres a second from which the swing is full
constexpr float kSettle = 8;       // how fast the swing follows the pace (per second)

}  // namespace

float WalkCycle::Swing(float covered, float strideLength, float swingDegrees, float amount) {
    if (strideLength <= 0) return 0;
    return swingDegrees * amount * std::sin(kTwoPi * covered / strideLength);
}

void WalkCycle::Start() { last_ = transform().position(); }

void WalkCycle::LateUpdate() {
    const engine::Vec3 now = transform().position();
    const float moved = glm::length(engine::Vec2(now.x - last_.x, now.z - last_.z));
    last_ = now;
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    // A jump (a walker put back after being swallowed) is no stride.
    const float pace = moved / dt;
    const bool walking = pace > 0.05f && pace < 20;
    if (walking && strideLength > 0) covered_ = std::fmod(covered_ + moved, strideLength);
    const float wanted = walking ? std::min(1.0f, pace / kWalking) : 0;
    amount_ += (wanted - amount_) * std::min(1.0f, kSettle * dt);
    if (!walking && amount_ < 0.01f) amount_ = 0;
    if (amount_ == 0 && atRest_) {
        // Standing with its legs together, the walker has nothing to do until something moves it
        // (a track, a pull, a return): the crowds that stand cost nothing per frame.
        gameObject().scene().SleepUntilMoved(*this);
        return;
    }
    atRest_ = amount_ == 0;
    const float swing = Swing(covered_, strideLength, swingDegrees, amount_);
    if (leftLeg) leftLeg->transform().SetLocalEulerAngles({swing, 0, 0});
    if (rightLeg) rightLeg->transform().SetLocalEulerAngles({-swing, 0, 0});
}
