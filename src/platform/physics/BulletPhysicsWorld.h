#pragma once
// BulletPhysicsWorld: the physics world on Bullet — rigid bodies, sphere and box colliders that
// scale with their objects, trigger volumes, the layer matrix and ray casts.
//
//   engine.SetPhysics(std::make_unique<engine::BulletPhysicsWorld>());
//
// One step (Step, called by the frame loop once per fixed step):
//   sync in     the colliders whose transform moved (or a parent's) or whose fields were written
//               since the last step are brought up to date; the rest are not looked at, so a field
//               at rest costs nothing. Every body is compared with its transform: kinematic bodies
//               take their transform, simulated ones moved by game code teleport
//   gather      every trigger asks the broadphase what lies in its box; each candidate is kept when
//               the two shapes truly overlap (an exact sphere/box test); pairs gone since the last
//               step become leaves
//   simulate    Bullet's discrete world advances by the fixed step
//   write back  awake simulated bodies write position and rotation to their transforms
// DeliverTriggers then hands the gathered stays and leaves to the receivers on each trigger's
// object, after the step and never from inside Bullet, over a copy so that callbacks may add,
// remove, enable, disable and destroy colliders and bodies. A collider destroyed, disabled or
// deactivated stops being reported at once; its pairs end with a leave at the next delivery (or,
// for a destroyed one, just before its memory goes at the end of the frame).
//
// Pairs: a trigger meets every other collider, with or without a body, except colliders on its own
// object and those on layers the matrix keeps apart. Solid colliders without bodies never pair
// with each other, at rest or moved by game code (a path follower looks only for bodies). Trigger
// stays are delivered in the order the colliders joined the world, so runs with the same input
// repeat exactly.
//
// Cost (benchmarks/ArenaPhysicsBench.cpp, ArenaStepBench.cpp): a step costs what moves — the
// triggers, the bodies, the colliders game code moves, the colliders joining and leaving — and a
// tree search per trigger; a field of thousands at rest adds next to nothing.
//
// Details (the Bullet objects, the proxies, the pair lists) live in the private Local.

#include <cstddef>
#include <memory>

#include "platform/physics/PhysicsWorld.h"

namespace engine {

class BulletPhysicsWorld final : public PhysicsWorld {
public:
    /// Steps a collider moved by game code is kept apart from the field at rest after its last
    /// move (then it goes back, and its next move takes it out again).
    static constexpr int kRestSteps = 50;

    /// Takes in the colliders and bodies already active in the running engine's scene, if any.
    BulletPhysicsWorld();
    ~BulletPhysicsWorld() override;

    void Step(Scene& scene, float dt) override;
    void DeliverTriggers(Scene& scene) override;
    /// Brings every collider up to date with its transform first (so a ray sees what was moved
    /// since the last step); then the nearest non-trigger collider on a layer of layerMask.
    /// False for a zero or non-finite direction, a non-positive maxDistance or no hit.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask = -1) override;

    void AddCollider(Collider& collider) override;
    void RemoveCollider(Collider& collider) override;
    void ReleaseCollider(Collider& collider) override;
    void ColliderChanged(Collider& collider) override;
    void AddBody(Rigidbody& body) override;
    void RemoveBody(Rigidbody& body) override;

    // ---- diagnostics ----
    size_t colliderCount() const;      ///< colliders in the world now
    size_t bodyCount() const;          ///< bodies in the world now
    size_t triggerPairCount() const;   ///< trigger pairs found by the last step
    size_t movingColliderCount() const;   ///< field colliders the broadphase keeps among the moving

private:
    struct Local;
    std::unique_ptr<Local> local_;
};

}  // namespace engine
