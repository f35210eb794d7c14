#include "common/tween/Easing.h"

#include <cmath>
#include <optional>
#include <string>

#include "common/tween/MathHelper.h"
#include "platform/core/Log.h"

namespace {

// Repeated multiplication rather than std::pow: exact for the small integer powers used here and
// identical on every libm.
double Power(double x, int p) {
    double r = 1;
    for (int i = 0; i < p; ++i) r *= x;
    return r;
}

// Power of the polynomial families, 0 for the others.
int PowerOf(EasingType type) {
    switch (type) {
        case EasingType::Quadratic: return 2;
        case EasingType::Cubic: return 3;
        case EasingType::Quartic: return 4;
        case EasingType::Quintic: return 5;
        default: return 0;
    }
}

// Folds the even powers the right way up: -1 for even p, +1 for odd p.
double FoldSign(int p) { return p % 2 == 0 ? -1.0 : 1.0; }

// The curves in double precision; empty for a type outside the enumeration. Ease blends these
// before the single rounding to float.
std::optional<double> In(double s, EasingType type) {
    switch (type) {
        case EasingType::Step: return s < 0.5 ? 0.0 : 1.0;
        case EasingType::Linear: return s;
        case EasingType::Sine: return std::sin(s * MathHelper::HalfPi - MathHelper::HalfPi) + 1;
        case EasingType::Quadratic:
        case EasingType::Cubic:
        case EasingType::Quartic:
        case EasingType::Quintic: return Power(s, PowerOf(type));
    }
    return std::nullopt;
}

std::optional<double> Out(double s, EasingType type) {
    switch (type) {
        case EasingType::Step: return s < 0.5 ? 0.0 : 1.0;
        case EasingType::Linear: return s;
        case EasingType::Sine: return std::sin(s * MathHelper::HalfPi);
        case EasingType::Quadratic:
        case EasingType::Cubic:
        case EasingType::Quartic:
        case EasingType::Quintic: {
            const int p = PowerOf(type);
            const double k = FoldSign(p);
            return k * (Power(s - 1, p) + k);
        }
    }
    return std::nullopt;
}

std::optional<double> InOut(double s, EasingType type) {
    switch (type) {
        case EasingType::Step: return s < 0.5 ? 0.0 : 1.0;
        case EasingType::Linear: return s;
        case EasingType::Sine: return (std::sin(s * MathHelper::Pi - MathHelper::HalfPi) + 1) * 0.5;
        case EasingType::Quadratic:
        case EasingType::Cubic:
        case EasingType::Quartic:
        case EasingType::Quintic: {
            const int p = PowerOf(type);
            const double k = FoldSign(p);
            const double u = 2 * s;
            if (u < 1) return Power(u, p) * 0.5;
            return (k * 0.5) * (Power(u - 2, p) + 2 * k);
        }
    }
    return std::nullopt;
}

// A bad type is bad data (a value cast from an int), so it is logged and the linear value used
// rather than throwing out of an animation.
float OrLinear(std::optional<double> value, const char* function, double s, EasingType type) {
    if (value) return static_cast<float>(*value);
    engine::Log::Error(std::string("Easing::") + function + ": unknown EasingType " +
                       std::to_string(static_cast<int>(type)) +
                       "; pass one of Step..Quintic (0-6). Using the linear value.");
    return static_cast<float>(s);
}

}  // namespace

float Easing::EaseIn(double s, EasingType type) { return OrLinear(In(s, type), "EaseIn", s, type); }

float Easing::EaseOut(double s, EasingType type) { return OrLinear(Out(s, type), "EaseOut", s, type); }

float Easing::EaseInOut(double s, EasingType type) { return OrLinear(InOut(s, type), "EaseInOut", s, type); }

float Easing::EaseInOut(double s, EasingType easeInType, EasingType easeOutType) {
    return s < 0.5 ? EaseInOut(s, easeInType) : EaseInOut(s, easeOutType);
}

float Easing::Ease(double s, double acceleration, EasingType type) {
    std::optional<double> e = s;
    if (acceleration > 0) e = In(s, type);
    if (acceleration < 0) e = Out(s, type);
    if (!e) return OrLinear(e, "Ease", s, type);
    return static_cast<float>(s + (*e - s) * std::fabs(acceleration));
}
