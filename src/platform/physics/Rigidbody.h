#pragma once
// Rigidbody: makes its object a body that the physics world moves — it falls under gravity,
// collides with other colliders and comes to rest — or, when kinematic, a body that game code moves
// through its transform and that pushes simulated bodies out of its way.
//
// A body is made of the non-trigger colliders on its own object (colliders on child objects stay
// transform-driven and do not collide with it). After each physics step the world writes a
// simulated body's position and rotation back to its transform; setting the transform of a
// simulated body teleports it (its velocity is kept). The centre of mass is the object's origin.
//
//   auto& rb = crate.AddComponent<engine::Rigidbody>();   // with a BoxCollider on `crate`
//   rb.mass = 2;
//   rb.useGravity = false;       // floats where it is until something pushes it
//
// Fields may be changed at any time; the world applies them at its next step. Without a physics
// world (NullPhysicsWorld) nothing moves and velocity() reads back what was set.

#include "platform/scene/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {

class Rigidbody final : public Behaviour {
public:
    float mass = 1;              ///< kilograms, for a simulated body; values below 0.0001 count as 0.0001
    float drag = 0;              ///< per second: without contacts the speed decays as e^(-drag * t)
    float angularDrag = 0.05f;   ///< per second, the same for the turning rate
    bool useGravity = true;      ///< false: Physics::gravity() does not pull this body
    bool isKinematic = false;    ///< moved by its transform only; pushes simulated bodies, is never pushed

    /// Metres per second, as of the last physics step (or as last set).
    Vec3 velocity() const { return state_.velocity; }
    /// Replaces the velocity at the next physics step and wakes the body. No effect on a kinematic body.
    void SetVelocity(const Vec3& metresPerSecond);
    /// Radians per second about each world axis, as of the last physics step (or as last set).
    Vec3 angularVelocity() const { return state_.angularVelocity; }
    void SetAngularVelocity(const Vec3& radiansPerSecond);
    /// Adds a force in newtons, applied at the centre of mass over the next physics step.
    void AddForce(const Vec3& newtons);
    /// True while the world has put the body to sleep (at rest for a while); it wakes when touched,
    /// moved, pushed or WakeUp() is called.
    bool IsSleeping() const { return state_.sleeping; }
    void WakeUp();

protected:
    void OnEnable() override;    // joins the running engine's physics world
    void OnDisable() override;   // leaves it; its colliders stay where they are

private:
    friend class BulletPhysicsWorld;
    /// What the world and game code exchange between steps.
    struct State {
        Vec3 velocity{0, 0, 0};
        Vec3 angularVelocity{0, 0, 0};
        Vec3 force{0, 0, 0};
        bool velocitySet = false;
        bool angularVelocitySet = false;
        bool wakeRequested = false;
        bool sleeping = false;
    };
    State state_;
};

}  // namespace engine
