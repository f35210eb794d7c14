#pragma once
// Colliders: the shapes a scene object is touched by — a sphere or a box with a local centre,
// scaled with their object. Trigger colliders report what stays inside them instead of pushing.
// The physics world (PhysicsWorld.h) tracks them; bounds() is the world-space axis-aligned box.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"

namespace engine {

/// An axis-aligned box: centre and full size.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 size{0, 0, 0};
    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - extents(); }
    Vec3 max() const { return center + extents(); }
    bool Contains(const Vec3& p) const;
};

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};      ///< local centre, in the object's space

    /// The world-space box around the scaled and rotated shape.
    virtual Bounds bounds() const = 0;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;       ///< local radius; scaled by the largest axis of the object's scale
    Bounds bounds() const override;
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};        ///< local full size
    Bounds bounds() const override;
};

}  // namespace engine
