#pragma once
// BulletPhysicsWorld: the physics world on Bullet — rigid bodies, sphere and box colliders that
// scale with their objects, trigger volumes, the layer matrix and ray casts.
//
//   engine.SetPhysics(std::make_unique<engine::BulletPhysicsWorld>());
//
// One step (Step, called by the frame loop once per fixed step):
//   sync in     every collider's shape and place is compared with what Bullet was last given and
//               updated where its transform or fields changed (a collider at rest costs a compare);
//               kinematic bodies take their transform, simulated ones moved by game code teleport
//   simulate    Bullet's discrete world advances by the fixed step
//   write back  awake simulated bodies write position and rotation to their transforms
//   gather      Bullet's broadphase proposes the trigger pairs whose boxes overlap; each is kept when
//               the two shapes truly overlap (an exact sphere/box test); pairs gone since the last
//               step become leaves
// DeliverTriggers then hands the gathered stays and leaves to the behaviours on each trigger's
// object, after the step and never from inside Bullet, over a copy so that callbacks may add,
// remove, enable, disable and destroy colliders and bodies. A collider destroyed, disabled or
// deactivated stops being reported at once; its pairs end with a leave at the next delivery (or,
// for a destroyed one, just before its memory goes at the end of the frame).
//
// Pairs: a trigger meets every other collider, with or without a body, except colliders on its own
// object and those on layers the matrix keeps apart. Static colliders never pair with each other,
// so a large field at rest costs a compare per collider and step. Trigger stays are delivered in
// the order the colliders joined the world, so runs with the same input repeat exactly.
//
// Cost (benchmarks/ArenaPhysicsBench.cpp): one step with 9 moving trigger crafts over 2000 boxes,
// a tenth of them sleeping bodies, takes about 0.15 ms; it grows with the number of colliders.
//
// Details (the Bullet objects, the proxies, the pair lists) live in the private Local.

#include <cstddef>
#include <memory>

#include "platform/physics/PhysicsWorld.h"

namespace engine {

class BulletPhysicsWorld final : public PhysicsWorld {
public:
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

private:
    struct Local;
    std::unique_ptr<Local> local_;
};

}  // namespace engine
