#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/util/CMath.h"

namespace {

TEST(CMathTest, GetAngleIsSignedByTheTurnSeenFromAbove) {
    struct Case {
        engine::Vec3 a, b;
        float degrees;
    };
    const std::vector<Case> cases = {
        {{0, 0, 1}, {1, 0, 0}, 90},     // z·x − x·z = 1 > 0
        {{1, 0, 0}, {0, 0, 1}, -90},
        {{0, 0, 1}, {0, 0, -3}, 180},   // cross y 0: unsigned
        {{2, 0, 0}, {5, 0, 0}, 0},
        {{0, 0, 1}, {1, 0, 1}, 45},
        {{0, 1, 0}, {0, 0, 1}, 90},     // a vertical turn has no sign
        {{0, 0, 0}, {1, 0, 0}, 0},      // zero vector
        {{1e-9f, 0, 0}, {0, 0, 1e-9f}, 0},   // lengths' product below 1e-15
        {{0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}, 0},   // parallel: cosine may round past 1
    };
    for (const Case& c : cases) {
        const float got = CMath::GetAngle(c.a, c.b);
        EXPECT_FALSE(std::isnan(got));
        EXPECT_NEAR(got, c.degrees, 2e-2f) << c.a.x << "," << c.a.z << " / " << c.b.x << "," << c.b.z;
    }
}

TEST(CMathTest, GetPercentage) {
    EXPECT_FLOAT_EQ(CMath::GetPercentage(4.0f), 25);
    EXPECT_TRUE(std::isinf(CMath::GetPercentage(0.0f)));
    struct Case {
        int value, percentage, expected;
    };
    const std::vector<Case> cases = {
        {7, 50, 3}, {-7, 50, -3}, {200, 30, 60}, {0, 99, 0}, {1, 99, 0},
        {50000, 50000, 25000000},   // the product overflows 32 bits; the result does not
        {std::numeric_limits<int>::max(), 100, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(CMath::GetPercentage(c.value, c.percentage), c.expected) << c.value;
}

}  // namespace
