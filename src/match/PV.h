#pragma once
// PV: the two scales of the score label's pop — up to onePointTwo, then back to one.

#include "platform/core/Math.h"

class PV {
public:
    PV() = delete;

    static inline const engine::Vec3 onePointTwo{1.2f, 1.2f, 1.2f};   ///< the label's scale at the top of the pop
    static inline const engine::Vec3 one{1, 1, 1};                    ///< its resting scale
};
