#pragma once
// MathHelper: the constants and the one interpolation the easing curves are written with.
//
// Pi and HalfPi are the single-precision values of pi and pi/2 widened to double, not the exact
// doubles: the curves were tuned against them, and keeping them makes sin(Pi) fall just below zero
// (Pi is a hair above the true pi), which the jump arc relies on to land flat.

class MathHelper {
public:
    static constexpr double Pi = 3.1415927410125732;       ///< (double)(float)pi
    static constexpr double HalfPi = 1.5707963705062866;   ///< (double)(float)(pi / 2)

    /// (to - from) * step + from; step is not clamped (values outside [0, 1] extrapolate).
    static constexpr double Lerp(double from, double to, double step) { return (to - from) * step + from; }
};
