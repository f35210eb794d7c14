#include "platform/physics/Rigidbody.h"

#include "platform/scene/Engine.h"

namespace engine {

void Rigidbody::SetVelocity(const Vec3& metresPerSecond) {
    state_.velocity = metresPerSecond;
    state_.velocitySet = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& radiansPerSecond) {
    state_.angularVelocity = radiansPerSecond;
    state_.angularVelocitySet = true;
}

void Rigidbody::AddForce(const Vec3& newtons) { state_.force += newtons; }

void Rigidbody::WakeUp() { state_.wakeRequested = true; }

void Rigidbody::OnEnable() {
    if (Engine* e = Engine::Current()) e->physics().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (Engine* e = Engine::Current()) e->physics().RemoveBody(*this);
}

}  // namespace engine
