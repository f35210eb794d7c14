#pragma once
// PlayField: the rectangle of ground the crafts may drive on, set by the scene when it builds the
// field. The steering of the own craft (PlayerMovement) and of the bots (AIPlayerMove) clamps the
// craft's position into it after every move, so a craft pushed against the edge slides along it
// instead of leaving the field.
//
//   PlayField::Set({0, 10}, {60, 45});   // centre (x, z) and half-size (x, z) in world units
//
// A clamp was chosen over wall colliders: crafts move by their transform with kinematic bodies,
// so physical walls would not stop them, and a clamp keeps steering deterministic. Until the scene
// sets the bounds (and after Clear) the field is unbounded. Heights are never touched.
//
// The bounds are statics and outlive a scene load; every load sets them again.

#include "platform/core/PerRun.h"
#include "platform/core/Math.h"

class PlayField {
public:
    PlayField() = delete;

    /// Bounds the field to `center` ± `halfSize` (x and z of the ground, world units). A negative
    /// half-size is taken as 0.
    static void Set(engine::Vec2 center, engine::Vec2 halfSize);
    /// Removes the bounds: every position is inside.
    static void Clear();
    /// True while bounds are set.
    static bool IsBounded() { return bounded_; }
    /// Centre (x, z) of the field; (0, 0) while unbounded.
    static engine::Vec2 center() { return center_; }
    /// Half-size (x, z) of the field; (0, 0) while unbounded.
    static engine::Vec2 halfSize() { return halfSize_; }

    /// `position` with x and z clamped into the field; y kept. Unchanged while unbounded.
    static engine::Vec3 Clamp(const engine::Vec3& position);
    /// True when x and z of `position` lie inside the field or on its edge (always while unbounded).
    static bool Contains(const engine::Vec3& position);

private:
    static inline engine::PerRun<bool> bounded_{false};
    static inline engine::PerRun<engine::Vec2> center_{0, 0};
    static inline engine::PerRun<engine::Vec2> halfSize_{0, 0};
};
