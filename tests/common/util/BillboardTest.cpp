/*
 * Checks that a Billboard turns its object towards the camera tagged MainCamera, with its up along
 * the world's down, and keeps its rotation while there is no camera.
 */
#include <gtest/gtest.h>

#include "common/util/Billboard.h"
#include "platform/render/Camera.h"
#include "platform/app/Engine.h"

namespace {

TEST(BillboardTest, FacesTheMainCameraWithTheWorldsDownAsUp) {
    engine::Engine e;
    engine::GameObject& sign = e.scene().CreateObject("Sign");
    sign.transform().SetPosition({2, 0, 0});
    sign.AddComponent<Billboard>();

    e.Frame(0.02f);   // no camera yet: left as it is
    EXPECT_LT(engine::math::Angle(sign.transform().rotation(), engine::math::Identity()), 1e-4f);

    // Created first and placed on the opposite side, so choosing it by mistake would give a
    // forward z of +1.
    engine::GameObject& other = e.scene().CreateObject("Untagged camera");
    other.transform().SetPosition({2, 0, 10});
    other.AddComponent<engine::Camera>();
    engine::GameObject& cam = e.scene().CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({2, 0, -10});
    cam.AddComponent<engine::Camera>();

    e.Frame(0.02f);
    const engine::Vec3 f = sign.transform().forward();
    const engine::Vec3 up = sign.transform().up();
    EXPECT_NEAR(f.z, -1, 1e-5f) << "toward the tagged camera, not the other one";
    EXPECT_NEAR(up.y, -1, 1e-5f);

    cam.transform().SetPosition({2, 10, 0});   // follows the camera every frame
    e.Frame(0.02f);
    // Up isn't checked here: the camera is straight overhead, so the world's vertical no longer
    // fixes a roll.
    EXPECT_NEAR(sign.transform().forward().y, 1, 1e-5f);
}

}  // namespace
