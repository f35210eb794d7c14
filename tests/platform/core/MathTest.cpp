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
    // A swing about x alone, over every quarter of the circle and past it, both ways, and the
    // smallest angles whose half may vanish.
    for (float x : {1e-45f, -1e-45f, 1e-38f, 3e-45f}) {
        const Quat got = engine::math::Euler({x, 0, 0}), want = EulerByTheFormula({x, 0, 0});
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << x;
    }
    for (int i = -2000; i <= 2000; ++i) {
        const Vec3 d(static_cast<float>(i) * 0.37f, 0, 0);
        const Quat got = engine::math::Euler(d), want = EulerByTheFormula(d);
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << d.x;
    }
}

// A heading on level ground turns without the matrix. Unlike Euler's shortcut it is not the
// formula's bits (the seeded match is held whole by StoredReport), so it must be the same turn to
// rounding, with the sign the matrix formula picks, in every quadrant and on the axes.
TEST(Math, ALevelHeadingTurnsAsTheMatrixFormulaTurns) {
    const auto byTheMatrix = [](const Vec3& forward) {
        const Vec3 f = glm::normalize(forward);
        const Vec3 r = glm::normalize(glm::cross(Vec3(0, 1, 0), f));
        const glm::mat3 m(r, glm::cross(f, r), f);
        return glm::normalize(glm::quat_cast(m));
    };
    const Vec3 cases[] = {
        {0, 0, 1},   {0, 0, -1},  {1, 0, 0},        {-1, 0, 0},      {3, 0, 4},   {-3, 0, 4},
        {3, 0, -4},  {-3, 0, -4}, {1e-6f, 0, -1},   {-1e-6f, 0, -1}, {250, 0, 1}, {0.001f, 0, 0.002f},
    };
    for (const Vec3& f : cases) {
        const Quat got = engine::math::LookRotation(f), want = byTheMatrix(f);
        EXPECT_NEAR(got.w, want.w, 1e-6f) << f.x << " " << f.z;
        EXPECT_NEAR(got.y, want.y, 1e-6f) << f.x << " " << f.z;
        EXPECT_EQ(got.x, 0);
        EXPECT_EQ(got.z, 0);
        const Vec3 ahead = got * Vec3(0, 0, 1);
        EXPECT_NEAR(glm::dot(ahead, glm::normalize(f)), 1, 1e-6f);
    }
}

}  // namespace
