// What the renderer leaves out of a frame: boxes wholly outside the camera's view, and nothing the
// view shows, whichever side of it a box lies on.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ViewFrustum.h"

namespace {

using engine::Vec3;

TEST(ViewFrustum, LeavesOutOnlyBoxesWhollyOutsideTheView) {
    // An eye at the origin looking down −z (glm's look-at), 90° high, square, from 1 to 100 ahead.
    const engine::Mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    const engine::Mat4 view = glm::lookAt(Vec3(0, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0));
    const engine::ViewFrustum frustum(projection * view);
    struct Case {
        const char* what;
        Vec3 low, high;
        bool seen;
    };
    const Case cases[] = {
        {"dead ahead", {-1, -1, -11}, {1, 1, -9}, true},
        {"straddling the left edge", {-14, -1, -11}, {-9, 1, -9}, true},
        {"one corner reaching the top", {-1, 9, -11}, {1, 10.5f, -9}, true},
        {"around the eye", {-2, -2, -2}, {2, 2, 2}, true},
        {"left of the view", {-30, -1, -11}, {-12, 1, -9}, false},
        {"right of the view", {12, -1, -11}, {30, 1, -9}, false},
        {"below the view", {-1, -30, -11}, {1, -12, -9}, false},
        {"above the view", {-1, 12, -11}, {1, 30, -9}, false},
        {"behind the eye", {-1, -1, 2}, {1, 1, 5}, false},
        {"beyond the far plane", {-1, -1, -150}, {1, 1, -120}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(frustum.Sees(c.low, c.high), c.seen) << c.what;
}

TEST(ViewFrustum, WithoutAMatrixSeesEverything) {
    const engine::ViewFrustum frustum;
    EXPECT_TRUE(frustum.Sees({1e6f, 1e6f, 1e6f}, {1e6f + 1, 1e6f + 1, 1e6f + 1}));
}

}  // namespace
