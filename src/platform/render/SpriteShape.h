#pragma once
// SpriteShape: the procedural pictures a SpriteRenderer can name, drawn by the sprite shader on a
// unit square (1 × 1 world units at scale 1, centred on the object, in its local XY plane):
//   "ring"    a ring whose arc fills from the material's "_Angle" (radians): the part of the ring
//             whose angle θ = atan2(y, x) (−π…π, from the picture's −x side counter-clockwise) is
//             at most _Angle is drawn in the material's "_Color", the rest dimmed;
//             _Angle ≤ −3.14 is empty and ≥ 3.14 full
//   "arrow"   a direction arrow pointing along the picture's +y
//   "circle"  a filled disc       "square"  the whole square       "glow"  a soft radial glow
// Any other name draws as the square (and logs once), so a typo shows up on screen.

#include <string_view>

namespace engine {

struct SpriteShape {
    /// The values are the sprite shader's shape numbers.
    enum class Kind { Square = 0, Circle = 1, Ring = 2, Arrow = 3, Glow = 4 };

    /// The shape for a sprite name (exact, lower case); `known` tells whether the name was one of them.
    static Kind FromName(std::string_view name, bool* known = nullptr);

    static constexpr float kRingEmpty = -3.14f;   ///< _Angle at or below which nothing is filled
    static constexpr float kRingFull = 3.14f;     ///< _Angle at or above which everything is

    /// The ring's arc rule (the sprite shader computes the same per fragment): whether the point
    /// of the ring at angle `theta` (radians, −π…π) is in the filled arc for `angle`.
    static bool RingFilled(float theta, float angle) {
        if (angle <= kRingEmpty) return false;
        if (angle >= kRingFull) return true;
        return theta <= angle;
    }
};

}  // namespace engine
