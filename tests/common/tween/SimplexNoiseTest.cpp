#include "common/tween/SimplexNoise.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

// Values computed with an independent port of the reference algorithm (Gustavson's 3D simplex
// noise over Perlin's permutation), remapped to [0, 1].
TEST(SimplexNoise, MatchesTheReferenceAlgorithm) {
    struct Case {
        double x, y, z, expected;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0.5},
        {0.5, 0, 0, 0.7148786008230451},
        {0, 0.5, 0, 0.5268213991769548},
        {1.25, 0, 0, 0.37828259387860075},
        {0, 1.25, 0, 0.6008587979038067},
        {-3.7, 0, 0, 0.09125620714403304},
        {0, -3.7, 0, 0.13087641093004115},
        {0.3, 0.7, 1.1, 0.3370671039999998},
        {123.456, 0, 0, 0.8125684433324353},
        {-512.75, 0, 0, 0.49999208984375},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SimplexNoise::Noise(c.x, c.y, c.z), c.expected, 1e-6) << c.x << ", " << c.y << ", " << c.z;
    }
}

TEST(SimplexNoise, StaysInRangeIsRepeatableAndSmooth) {
    float lo = 1, hi = 0;
    for (int i = 0; i < 4000; ++i) {
        const double x = -700 + i * 0.351, y = 13 - i * 0.173, z = i * 0.0917;
        const float n = SimplexNoise::Noise(x, y, z);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
        EXPECT_EQ(n, SimplexNoise::Noise(x, y, z));
        // A step of 1e-4 moves the value by little: a wrong corner or gradient pick shows as a jump.
        EXPECT_NEAR(SimplexNoise::Noise(x + 1e-4, y, z), n, 5e-3) << x;
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 0.2f);   // and it does use the range
    EXPECT_GT(hi, 0.8f);
}

TEST(SimplexNoise, FarAndNonFiniteCoordinatesGiveAValueInRange) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {1e12, -1e15, 1e300, inf, -inf, std::nan("")}) {
        const float n = SimplexNoise::Noise(v, 0.5, 0);
        EXPECT_GE(n, 0.0f) << v;
        EXPECT_LE(n, 1.0f) << v;
    }
    EXPECT_EQ(SimplexNoise::Noise(std::nan(""), 0, 0), 0.5f);
}
