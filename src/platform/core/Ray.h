#pragma once
// Ray: a half-line from an origin along a unit direction — what a camera casts through a screen
// point and the physics world answers.

#include "platform/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};   ///< normalised
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
