#pragma once
// PhysicsWorld: the engine's physics, stepped once per fixed step by the frame loop.
//
// After each Step the world delivers trigger stay (every collider inside a trigger volume) and
// trigger leave to the behaviours on the trigger's object that are TriggerReceivers.
// Physics::Raycast is the game's ray query. NullPhysicsWorld has no bodies: nothing collides and
// rays hit nothing; the Bullet world (BulletPhysicsWorld.h) replaces it where the game needs physics:
//
//   engine.SetPhysics(std::make_unique<engine::BulletPhysicsWorld>());
//
// Colliders and rigid bodies find the world themselves (Physics::world(), the one the running
// engine installed) when they
// become active and enabled, and leave it when they stop being so; game code never calls the
// membership functions below.
//
// Physics also holds the settings every world reads: which layers collide (a 32x32 matrix, all
// pairs colliding by default) and gravity. They are process-wide, like the layer numbers they name.

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Ray.h"

namespace engine {

class Collider;
class Rigidbody;
class Scene;

struct RaycastHit {
    Collider* collider = nullptr;   ///< valid until the end of the frame
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
};

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    /// Advances the simulation by `dt` seconds and gathers trigger pairs.
    virtual void Step(Scene& scene, float dt) = 0;
    /// Delivers the trigger stay and leave callbacks gathered by the last Step.
    virtual void DeliverTriggers(Scene& scene) = 0;
    /// The nearest non-trigger collider hit within maxDistance on the layers of layerMask (bit per layer).
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask = -1) = 0;

    // ---- membership, called by Collider and Rigidbody ----
    /// The collider became active and enabled: from now on it collides, triggers and is hit by rays.
    virtual void AddCollider(Collider&) {}
    /// The collider stopped being active and enabled: every trigger pair it was in ends with a leave.
    virtual void RemoveCollider(Collider&) {}
    /// The collider is being destroyed (its memory goes at the end of this frame): leaves that
    /// still name it are delivered now, the last moment it can be handed to a callback.
    virtual void ReleaseCollider(Collider&) {}
    /// A field of the collider (centre, size, radius, trigger flag) was written with a new value.
    virtual void ColliderChanged(Collider&) {}
    /// The body became active and enabled: the non-trigger colliders on its object move with it.
    virtual void AddBody(Rigidbody&) {}
    /// The body stopped being active and enabled: its colliders stay where they are, unmoved.
    virtual void RemoveBody(Rigidbody&) {}
};

class NullPhysicsWorld final : public PhysicsWorld {
public:
    void Step(Scene&, float) override {}
    void DeliverTriggers(Scene&) override {}
    bool Raycast(const Ray&, float, RaycastHit&, int) override { return false; }
};

class Physics {
public:
    static constexpr int kLayerCount = 32;

    /// Casts through the running engine's world (false when no engine runs).
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask = -1);

    /// The running engine's world, or nullptr. Colliders and bodies join and leave it.
    static PhysicsWorld* world();
    /// Installs the world colliders and bodies join (the engine does, when it runs; nullptr: none).
    static void SetWorld(PhysicsWorld* world);

    // ---- layer collision matrix ----
    /// Layers a and b stop meeting (ignore) or meet again: no contacts, no trigger pairs between
    /// their objects. Takes effect at the next physics step. Layers outside 0..31 are refused (logged).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// True when layers a and b do not meet; false for layers outside 0..31.
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Bit b set: objects on `layer` meet objects on layer b. 0 for a layer outside 0..31.
    static uint32_t GetLayerCollisionMask(int layer);

    // ---- gravity ----
    /// The acceleration of bodies that use gravity, metres per second squared; (0, -9.81, 0) by default.
    static Vec3 gravity();
    static void SetGravity(const Vec3& acceleration);   ///< non-finite values are refused (logged)

    /// Every layer pair meets again and gravity is the default (a fresh run's settings).
    static void ResetToDefaults();
    /// Changes with every settings change; worlds compare it to notice one cheaply.
    static uint32_t settingsRevision();
};

}  // namespace engine
