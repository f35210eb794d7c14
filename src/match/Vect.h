#pragma once
// Vect: the shared vectors every reset of a local position, rotation (as Euler angles) or scale in
// the match uses.

#include "platform/core/Math.h"

class Vect {
public:
    Vect() = delete;

    static inline const engine::Vec3 zero{0, 0, 0};
    static inline const engine::Vec3 one{1, 1, 1};
};
