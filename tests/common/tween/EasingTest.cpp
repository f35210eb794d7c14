/*
 * Checks the easing curves at tabled points, at their ends and middle, when mixed or blended, and
 * with an unlisted type value, then the math constants and the unclamped Lerp. Apply lets one
 * table drive the three entry points by a Curve value, and kAllTypes drives the checks that hold
 * for the listed types. The unknown-type test switches the log's echo off and on again, so tests
 * that run after it find it on.
 */
#include "common/tween/Easing.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "common/tween/MathHelper.h"
#include "platform/core/Log.h"

namespace {
enum class Curve { In, Out, InOut };

float Apply(Curve c, double s, EasingType type) {
    switch (c) {
        case Curve::In: return Easing::EaseIn(s, type);
        case Curve::Out: return Easing::EaseOut(s, type);
        case Curve::InOut: return Easing::EaseInOut(s, type);
    }
    // Reached only when c holds none of the three enumerators. NaN fails EXPECT_NEAR at any
    // tolerance, so such a value can't pass for a curve result.
    return NAN;
}

// Kept by hand: a type left out of this list gets no end-point, middle or mirror check.
const EasingType kAllTypes[] = {EasingType::Step,  EasingType::Linear,  EasingType::Sine,   EasingType::Quadratic,
                                EasingType::Cubic, EasingType::Quartic, EasingType::Quintic};
}  // namespace

TEST(Easing, CurvesTakeTheirTabledValues) {
    struct Case {
        Curve curve;
        double s;
        EasingType type;
        double expected;
    };
    // The sine of 45 degrees, about 0.7071, so sine ease-in at the half-way point is 1 - r, about
    // 0.2929.
    const double r = std::sqrt(0.5);
    // InOut squeezes In into the first half and Out into the second, each at half height. Cubic at
    // 0.75 is half way through Out, which gives 0.875, so the result is 0.5 + 0.875 / 2 = 0.9375.
    const std::vector<Case> cases = {
        {Curve::In, 0.49, EasingType::Step, 0},        {Curve::Out, 0.5, EasingType::Step, 1},
        {Curve::InOut, 0.3, EasingType::Linear, 0.3},
        {Curve::In, 0.5, EasingType::Sine, 1 - r},     {Curve::Out, 0.5, EasingType::Sine, r},
        {Curve::InOut, 0.25, EasingType::Sine, (1 - r) / 2},
        {Curve::In, 0.5, EasingType::Quadratic, 0.25}, {Curve::Out, 0.25, EasingType::Quadratic, 0.4375},
        {Curve::InOut, 0.75, EasingType::Quadratic, 0.875},
        {Curve::In, 0.5, EasingType::Cubic, 0.125},    {Curve::Out, 0.5, EasingType::Cubic, 0.875},
        {Curve::InOut, 0.75, EasingType::Cubic, 0.9375},
        {Curve::In, 0.5, EasingType::Quartic, 0.0625}, {Curve::Out, 0.5, EasingType::Quartic, 0.9375},
        {Curve::InOut, 0.75, EasingType::Quartic, 0.96875},
        {Curve::In, 0.5, EasingType::Quintic, 0.03125}, {Curve::Out, 0.5, EasingType::Quintic, 0.96875},
        {Curve::InOut, 0.25, EasingType::Quintic, 0.015625}, {Curve::InOut, 0.75, EasingType::Quintic, 0.984375},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Apply(c.curve, c.s, c.type), c.expected, 1e-6)
            << "curve " << static_cast<int>(c.curve) << " type " << static_cast<int>(c.type) << " s " << c.s;
    }
}

TEST(Easing, EveryCurveRunsFromZeroToOneAndInOutPassesTheMiddle) {
    for (EasingType type : kAllTypes) {
        for (Curve c : {Curve::In, Curve::Out, Curve::InOut}) {
            EXPECT_NEAR(Apply(c, 0, type), 0, 1e-6) << static_cast<int>(type);
            EXPECT_NEAR(Apply(c, 1, type), 1, 1e-6) << static_cast<int>(type);
        }
        // Step jumps from 0 to 1 and has no middle value to pass through.
        if (type != EasingType::Step) {
            EXPECT_NEAR(Easing::EaseInOut(0.5, type), 0.5, 1e-6) << static_cast<int>(type);
        }
        // Out mirrors In: out(s) = 1 - in(1 - s).
        EXPECT_NEAR(Easing::EaseOut(0.3, type), 1 - Easing::EaseIn(0.7, type), 1e-6) << static_cast<int>(type);
    }
}

TEST(Easing, MixedInOutAndAccelerationBlend) {
    // The first type shapes the half below 0.5 and the second the half above. 0.25 is half way
    // through quadratic ease-in, so 0.25 / 2 = 0.125, while 0.75 falls in the linear half and
    // stays as it is.
    EXPECT_FLOAT_EQ(Easing::EaseInOut(0.25, EasingType::Quadratic, EasingType::Linear), 0.125f);
    EXPECT_FLOAT_EQ(Easing::EaseInOut(0.75, EasingType::Quadratic, EasingType::Linear), 0.75f);
    // A negative second argument blends from linear towards ease-out, a positive one towards
    // ease-in, and its size is the weight. Quadratic ease-out at 0.5 is 0.75, and half way there
    // from 0.5 is 0.625.
    EXPECT_FLOAT_EQ(Easing::Ease(0.5, -0.5, EasingType::Quadratic), 0.625f);
    EXPECT_FLOAT_EQ(Easing::Ease(0.5, 0.5, EasingType::Quadratic), 0.375f);
    EXPECT_FLOAT_EQ(Easing::Ease(0.5, 1, EasingType::Cubic), 0.125f);
    EXPECT_FLOAT_EQ(Easing::Ease(0.5, 0, EasingType::Cubic), 0.5f);
}

TEST(Easing, AnUnknownTypeLogsAndFallsBackToLinear) {
    const auto bad = static_cast<EasingType>(9);
    engine::Log::SetEcho(false);
    // Starts from an empty log, so a line left by an earlier test can't satisfy the Contains check
    // at the end.
    engine::Log::ClearLines();
    EXPECT_FLOAT_EQ(Easing::EaseIn(0.3, bad), 0.3f);
    EXPECT_FLOAT_EQ(Easing::EaseOut(0.3, bad), 0.3f);
    EXPECT_FLOAT_EQ(Easing::EaseInOut(0.3, bad), 0.3f);
    // 0.7 lies in the second half, so the bad type is the one used here, not Cubic.
    EXPECT_FLOAT_EQ(Easing::EaseInOut(0.7, EasingType::Cubic, bad), 0.7f);
    EXPECT_FLOAT_EQ(Easing::Ease(0.3, -1, bad), 0.3f);
    engine::Log::SetEcho(true);
    EXPECT_TRUE(engine::Log::Contains("unknown EasingType 9"));
}

TEST(MathHelper, PiIsTheSinglePrecisionValueWidened) {
    // Compared exactly, because the double nearest to pi differs from the widened float by about
    // 9e-8 and must not pass.
    EXPECT_EQ(MathHelper::Pi, static_cast<double>(3.14159265358979f));
    EXPECT_EQ(MathHelper::HalfPi, static_cast<double>(1.57079632679490f));
    EXPECT_DOUBLE_EQ(MathHelper::Lerp(2, 4, 0.25), 2.5);
    EXPECT_DOUBLE_EQ(MathHelper::Lerp(2, 4, 1.5), 5);   // not clamped
}
