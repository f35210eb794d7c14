#pragma once
// PhysicsWorld: the engine's physics, stepped once per fixed step by the frame loop.
//
// After each Step the world delivers trigger stay (every collider inside a trigger volume) and
// trigger leave to the behaviours on the trigger's object, through Scene::DeliverTriggerStay/Exit.
// Physics::Raycast is the game's ray query. NullPhysicsWorld has no bodies: nothing collides and
// rays hit nothing; the Bullet world replaces it where the game needs physics.

#include <memory>

#include "platform/scene/Math.h"

namespace engine {

class Collider;
class Scene;

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};   ///< normalised
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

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
};

class NullPhysicsWorld final : public PhysicsWorld {
public:
    void Step(Scene&, float) override {}
    void DeliverTriggers(Scene&) override {}
    bool Raycast(const Ray&, float, RaycastHit&, int) override { return false; }
};

class Physics {
public:
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask = -1);
};

}  // namespace engine
