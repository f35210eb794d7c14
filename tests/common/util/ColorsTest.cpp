/*
 * Checks that colour components given from 0 to 255 land on the 0 to 1 float scale, so 51 becomes
 * 0.2, and that replacing alpha leaves the other three alone.
 */
#include <gtest/gtest.h>

#include "common/util/Colors.h"

namespace {

void ExpectColor(const engine::Color& got, const engine::Color& want) {
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
    EXPECT_FLOAT_EQ(got.a, want.a);
}

TEST(ColorsTest, ComponentsOnTheByteScale) {
    ExpectColor(Colors::RGBA(255, 0, 51, 102), {1, 0, 0.2f, 0.4f});
    ExpectColor(Colors::RGB(0, 255, 0), {0, 1, 0, 1});
    ExpectColor(Colors::Alpha({0.1f, 0.2f, 0.3f, 1}, 0), {0.1f, 0.2f, 0.3f, 0});
    ExpectColor(Colors::Alpha({0.1f, 0.2f, 0.3f, 0}, 255), {0.1f, 0.2f, 0.3f, 1});
}

}  // namespace
