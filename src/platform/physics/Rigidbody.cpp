/*
 * Stores what game code asks of a body, with flags beside the values, for the physics world to
 * pick up at its step; joining and leaving do nothing when there is no world.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"


namespace engine {

void Rigidbody::SetVelocity(const Vec3& metresPerSecond) {
    state_.velocity = metresPerSecond;
    state_.velocitySet = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& radiansPerSecond) {
    state_.angularVelocity = radiansPerSecond;
    state_.angularVelocitySet = true;
}

// Calls add up: 3 N then 4 N along one axis leave 7 N.
void Rigidbody::AddForce(const Vec3& newtons) { state_.force += newtons; }

void Rigidbody::WakeUp() { state_.wakeRequested = true; }

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = Physics::world()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = Physics::world()) w->RemoveBody(*this);
}

}  // namespace engine
