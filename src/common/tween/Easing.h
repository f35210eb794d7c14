#pragma once
// Easing: classic easing curves over a linear step s (normally in [0, 1]; other values are
// extrapolated, not clamped). Arithmetic is done in double precision and the result returned as
// float, so the same s gives the same value on every machine.
//
//   float k = Easing::EaseInOut(elapsed / duration, EasingType::Cubic);
//   float j = Easing::Ease(s, -0.5, EasingType::Quadratic);   // half-way towards ease-out
//
// A type outside Step..Quintic is bad data, not a crash: it is logged and the linear value s is
// returned.

#include "common/tween/EasingType.h"

class Easing {
public:
    /// Slow start, fast end: s^p for the power curves; 0 at s = 0, 1 at s = 1.
    static float EaseIn(double s, EasingType type);
    /// Fast start, slow end: the mirror of EaseIn; 0 at s = 0, 1 at s = 1.
    static float EaseOut(double s, EasingType type);
    /// Slow at both ends, 0.5 at s = 0.5.
    static float EaseInOut(double s, EasingType type);
    /// The first half of s follows EaseInOut(easeInType), the second half EaseInOut(easeOutType).
    static float EaseInOut(double s, EasingType easeInType, EasingType easeOutType);
    /// Blends s towards EaseIn (acceleration > 0) or EaseOut (acceleration < 0) by |acceleration|;
    /// acceleration 0 gives s, +-1 the full curve.
    static float Ease(double s, double acceleration, EasingType type);
};
