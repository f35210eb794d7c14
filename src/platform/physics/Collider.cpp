/*
 * Forwards a collider's enable, disable, destroy and field writes to the current physics world,
 * doing nothing when none is installed, and computes world-space bounds from the transform.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

bool Bounds::Contains(const Vec3& p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

void Collider::OnEnable() {
    if (PhysicsWorld* w = Physics::world()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = Physics::world()) w->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = Physics::world()) w->ReleaseCollider(*this);
}

void Collider::SettingChanged() {
    if (PhysicsWorld* w = Physics::world()) w->ColliderChanged(*this);
}

Bounds SphereCollider::bounds() const {
    const Vec3 s = glm::abs(transform().lossyScale());
    // The largest absolute axis scale keeps the shape a sphere, and mirrored scales or negative
    // radii still give a positive size: radius 0.5 at scale (1, -3, 2) gives r = 1.5, size 3.
    const float r = std::fabs(radius.get()) * std::max({s.x, s.y, s.z});
    return {transform().TransformPoint(center), Vec3(2 * r)};
}

Bounds BoxCollider::bounds() const {
    // The box of the rotated box: each world axis gathers |R| times the scaled half extents.
    const Vec3 half = glm::abs(transform().lossyScale() * size.get() * 0.5f);
    const glm::mat3 r = glm::mat3_cast(transform().rotation());
    Vec3 ext(0);
    for (int axis = 0; axis < 3; ++axis) {
        // Column r[axis] is the local axis in world space; half extents (1, 0.5, 1) turned 45
        // degrees about Y give about (1.41, 0.5, 1.41).
        ext += glm::abs(r[axis]) * half[axis];
    }
    return {transform().TransformPoint(center), ext * 2.0f};
}

}  // namespace engine
