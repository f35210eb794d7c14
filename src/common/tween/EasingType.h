#pragma once
// EasingType: the curve families of Easing. The values are stable (they may be stored or sent as
// ints); a value outside Step..Quintic is refused by Easing with a log line.

enum class EasingType {
    Step = 0,       ///< jumps from 0 to 1 at s = 0.5
    Linear = 1,
    Sine = 2,
    Quadratic = 3,
    Cubic = 4,
    Quartic = 5,
    Quintic = 6,
};
