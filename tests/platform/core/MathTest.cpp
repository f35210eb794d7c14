// Rotation helpers whose results feed the match (headings, poses): a shortcut must give the very
// bits of the general formula, or a seeded match would play differently.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/core/Math.h"

using engine::Quat;
using engine::Vec3;

namespace {

Quat EulerByTheFormula(const Vec3& d) {
    const float k = engine::math::kDeg2Rad;
    return glm::normalize(glm::angleAxis(d.y * k, Vec3(0, 1, 0)) * glm::angleAxis(d.x * k, Vec3(1, 0, 0)) *
                          glm::angleAxis(d.z * k, Vec3(0, 0, 1)));
}

TEST(Math, EulerGivesTheFormulasBitsWhateverAxesTurn) {
    const Vec3 cases[] = {
        {0, 0, 0},     {0, 90, 0},    {28, 0, 0},     {-28, 0, 0},   {0, 0, 45},       {55, 0, 0},
        {-0.0f, 0, 0}, {0, -0.0f, 0}, {0, 0, -0.0f},  {-0.0f, -0.0f, -0.0f},          {12.5f, -170, 0.001f},
        {0, 359.9f, 0}, {1e-30f, 0, 0}, {0, 0, 1e-45f}, {90, 180, -90},
    };
    for (const Vec3& d : cases) {
        const Quat got = engine::math::Euler(d), want = EulerByTheFormula(d);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << d.x << " " << d.y << " " << d.z;
    }
}

}  // namespace
