#pragma once
// ColliderSetting<T>: a collider field (its centre, size, radius, trigger flag) that reads as its
// value and tells the physics world when it is written with a new one. The world then brings that
// collider up to date at its next step; a field of colliders nobody writes costs it nothing.
//
//   box.size = {2, 1, 2};              // a write: the world hears of it
//   const Vec3 half = box.size * 0.5f; // a read: the value itself
//   float r = sphere.radius;           // (box.size->x reads one component)

namespace engine {

class Collider;

template <class T>
class ColliderSetting {
public:
    ColliderSetting(Collider& owner, const T& value) : value_(value), owner_(&owner) {}
    ColliderSetting(const ColliderSetting&) = delete;

    /// Stores `value`; a value that differs from the one held is reported to the world.
    ColliderSetting& operator=(const T& value);
    ColliderSetting& operator=(const ColliderSetting& other) { return *this = other.value_; }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    T value_;
    Collider* owner_;
};

}  // namespace engine
