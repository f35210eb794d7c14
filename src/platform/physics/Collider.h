#pragma once
// Colliders: the shapes a scene object is touched by — a sphere or a box with a local centre,
// scaled with their object. Trigger colliders report what stays inside them instead of pushing.
// bounds() is the world-space axis-aligned box, computed from the transform alone (exact, with no
// physics padding), so it is right with any physics world, the null one included.
//
// A collider joins the engine's physics world when it becomes active and enabled and leaves it when
// it stops being so (disabled, deactivated or destroyed). Its fields may be changed at any time, and
// so may its object's transform and layer; the world picks the change up at its next step (or ray
// cast). The fields are ColliderSettings and the transform tells the world when it moves, so a
// collider at rest costs the world nothing:
//
//   auto& box = field.AddComponent<engine::BoxCollider>();
//   box.size = {2, 1, 2};           // metres, before the object's scale
//   auto& zone = craft.AddComponent<engine::SphereCollider>();
//   zone.isTrigger = true;          // stays and leaves go to the behaviours on `craft`
//
// Without a Rigidbody on its object a collider is moved only by its transform (static, or moved by
// game code); with one, a non-trigger collider is part of that body.

#include "platform/scene/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderSetting.h"

namespace engine {

class Rigidbody;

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
    ColliderSetting<bool> isTrigger{*this, false};      ///< reports stays and leaves instead of colliding
    ColliderSetting<Vec3> center{*this, Vec3(0, 0, 0)};  ///< local centre, in the object's space

    /// The world-space box around the scaled and rotated shape.
    virtual Bounds bounds() const = 0;
    /// The living Rigidbody on this collider's own object, or nullptr (then the collider is moved by
    /// its transform only). Valid for the length of the callback that asked.
    Rigidbody* attachedRigidbody() const;

protected:
    void OnEnable() override;    // joins the running engine's physics world
    void OnDisable() override;   // leaves it; the trigger pairs it was in end with a leave
    void OnDestroy() override;   // leaves that still name it are delivered before it goes

private:
    template <class T>
    friend class ColliderSetting;
    void SettingChanged();       // tells the running engine's world
};

class SphereCollider final : public Collider {
public:
    ColliderSetting<float> radius{*this, 0.5f};   ///< local radius; scaled by the largest axis of the object's scale
    Bounds bounds() const override;
};

class BoxCollider final : public Collider {
public:
    ColliderSetting<Vec3> size{*this, Vec3(1, 1, 1)};   ///< local full size
    Bounds bounds() const override;
};

}  // namespace engine

namespace engine {

template <class T>
ColliderSetting<T>& ColliderSetting<T>::operator=(const T& value) {
    if (!(value_ == value)) {
        value_ = value;
        owner_->SettingChanged();
    }
    return *this;
}

}  // namespace engine
