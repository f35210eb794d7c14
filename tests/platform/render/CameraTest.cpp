/*
 * Checks how a camera maps between world points, screen pixels and rays, and which camera counts
 * as the main one. The projection tests first compare against edges worked out by hand, then send
 * pixels to the world and back and hold the result against the projection and view matrices and
 * the pixel's ray. Expected pixels assume a 540 by 960 surface unless a test sets another size.
 * The tests of Camera::main() change tags, enabled flags and object activity between calls, so the
 * order of their statements matters.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/app/Engine.h"
#include "platform/scene/Screen.h"

namespace {

void ExpectNear(const engine::Vec3& got, const engine::Vec3& want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

class CameraTest : public ::testing::Test {
protected:

    // The default tag makes the camera a candidate for Camera::main(); pass another to keep it out
    // of the search.
    engine::Camera& MakeCamera(const char* tag = "MainCamera") {
        engine::GameObject& o = e.scene().CreateObject("Camera");
        o.tag = tag;
        return o.AddComponent<engine::Camera>();
    }
    engine::Engine e;
};

TEST_F(CameraTest, AKnownPerspectiveProjection) {
    engine::Camera& cam = MakeCamera();
    EXPECT_FLOAT_EQ(cam.fieldOfView, 60);
    // fieldOfView is the full vertical angle, so t = tan(30°) = 0.577. Times the aspect, 0.5625,
    // that is a half width of 0.325 per unit of distance.
    const float t = std::tan(30 * engine::math::kDeg2Rad);   // half height at distance 1
    const float aspect = 540.0f / 960.0f;
    struct Case {
        engine::Vec3 world, screen;
    };
    // Screen points start at the bottom left with y up and carry the distance along forward in z.
    // The left edge at distance 4 is x = -0.325 * 4 = -1.3, pixel 0.
    const std::vector<Case> cases = {
        {{0, 0, 10}, {270, 480, 10}},
        {{0, t * 10, 10}, {270, 960, 10}},                  // top edge
        {{-t * aspect * 4, 0, 4}, {0, 480, 4}},             // left edge
        {{t * aspect * 2, -t * 2, 2}, {540, 0, 2}},         // bottom-right corner
        {{0, 0, -5}, {270, 480, -5}},                       // behind: negative distance
    };
    for (const Case& c : cases) {
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 1e-2f, "world → screen");
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world, 1e-4f, "screen → world");
    }
}

TEST_F(CameraTest, AKnownOrthographicProjection) {
    engine::Camera& cam = MakeCamera();
    cam.orthographic = true;
    cam.orthographicSize = 5;
    cam.transform().SetPosition({1, 2, 3});
    // orthographicSize is half the view's height, so the top edge is 2 + 5 = 7 at any depth; the
    // distance is 50 - 3 = 47.
    ExpectNear(cam.WorldToScreenPoint({1, 7, 50}), {270, 960, 47}, 1e-3f, "top edge at any distance");
    ExpectNear(cam.WorldToScreenPoint({1 + 5 * 540.0f / 960.0f, 2, 4}), {540, 480, 1}, 1e-3f, "right edge");
    const engine::Ray ray = cam.ScreenPointToRay({0, 0});
    // Orthographic rays share a direction and differ in origin: the bottom-left pixel starts
    // 2.8125 left of the camera, 5 below it and 0.3 ahead.
    ExpectNear(ray.origin, {1 - 5 * 540.0f / 960.0f, -3, 3.3f}, 1e-4f, "corner on the near plane");
    ExpectNear(ray.direction, {0, 0, 1}, 1e-6f, "along forward");
}

TEST_F(CameraTest, RoundTripsAndTheRendererMatricesAgreeForPlacedCameras) {
    struct Case {
        engine::Vec3 position, euler;
        bool orthographic;
    };
    const std::vector<Case> cameras = {
        {{0, 0, 0}, {0, 0, 0}, false},
        {{3, 15, -12}, {50, 20, 0}, false},   // looking down at an angle, as over the field
        {{-4, 2, 7}, {10, 200, 35}, false},
        {{5, 5, 5}, {90, 0, 0}, true},
        {{0, 1, 0}, {-20, 45, 10}, true},
    };
    const std::vector<engine::Vec2> pixels = {{0, 0}, {270, 480}, {539, 959}, {100, 800}};
    const std::vector<float> distances = {0.3f, 7, 250};
    for (const Case& c : cameras) {
        engine::Camera& cam = MakeCamera();
        cam.orthographic = c.orthographic;
        cam.transform().SetPosition(c.position);
        cam.transform().SetEulerAngles(c.euler);
        const engine::Mat4 mvp = cam.projectionMatrix() * cam.worldToCameraMatrix();
        for (engine::Vec2 px : pixels) {
            for (float d : distances) {
                const engine::Vec3 world = cam.ScreenToWorldPoint({px, d});
                ExpectNear(cam.WorldToScreenPoint(world), {px, d}, 2e-2f, "round trip");
                // What the renderer will draw: GL clip space → the same pixel.
                const engine::Vec4 clip = mvp * engine::Vec4(world, 1);
                // Dividing by w brings perspective clip coordinates into -1 to 1, which then span
                // 540 by 960 pixels: ndc.x = 0 gives (0 + 1) * 270 = 270.
                const engine::Vec2 ndc = engine::Vec2(clip) / clip.w;
                EXPECT_NEAR((ndc.x + 1) * 270, px.x, 0.05f);
                EXPECT_NEAR((ndc.y + 1) * 480, px.y, 0.05f);
                // The shortest distance, 0.3, lies on the near plane itself, where the depth is
                // -1; the extra 0.0001 absorbs rounding.
                EXPECT_GT(clip.z / clip.w, -1.0001f) << "inside the near plane";
                EXPECT_LT(clip.z / clip.w, 1.0001f) << "inside the far plane";

                const engine::Ray ray = cam.ScreenPointToRay(px);
                EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
                // The dot product is a distance along the ray only because the direction has unit
                // length, as checked just above. The tolerance grows with range: 0.02 up to 10
                // units, 0.5 at 250.
                const engine::Vec3 along = ray.GetPoint(glm::dot(world - ray.origin, ray.direction));
                ExpectNear(along, world, 2e-2f * std::max(1.0f, d / 10), "the pixel's ray passes through its points");
            }
        }
        e.scene().Destroy(cam.gameObject());
    }
}

TEST_F(CameraTest, TheWorldIsLeftHandedOnScreen) {
    // Whatever way the camera turns, its right is screen right and its up is screen up.
    engine::Camera& cam = MakeCamera();
    for (engine::Vec3 euler : {engine::Vec3(0, 0, 0), engine::Vec3(0, 90, 0), engine::Vec3(40, -120, 0)}) {
        cam.transform().SetEulerAngles(euler);
        const engine::Transform& t = cam.transform();
        const engine::Vec3 ahead = t.position() + t.forward() * 10.0f;
        // A mirrored view would put one of these points on the wrong side of the centre, 270 by
        // 480.
        EXPECT_GT(cam.WorldToScreenPoint(ahead + t.right()).x, 270);
        EXPECT_GT(cam.WorldToScreenPoint(ahead + t.up()).y, 480);
        EXPECT_NEAR(cam.WorldToScreenPoint(ahead).z, 10, 1e-4f);
    }
    cam.transform().SetEulerAngles({0, 0, 0});
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 10}).x, 270) << "+x is right when looking along +z";
}

TEST_F(CameraTest, AViewShakeMovesTheEyeAlongItsOwnAxesAndLeavesTheObject) {
    engine::Camera& cam = MakeCamera();
    cam.transform().SetPosition({3, 4, 5});
    cam.transform().SetEulerAngles({40, -120, 0});
    const engine::Transform& t = cam.transform();
    const engine::Vec3 ahead = t.position() + t.forward() * 10.0f;
    cam.viewShake = {0.5f, -0.25f, 0};
    // The eye stands half a unit to its right and a quarter down: a point that far off the old
    // line of sight now lies dead ahead.
    ExpectNear(cam.WorldToScreenPoint(ahead + t.right() * 0.5f - t.up() * 0.25f), {270, 480, 10}, 1e-2f, "shaken");
    // The tolerance is 0 because the shake belongs to the view alone and must leave the transform
    // untouched.
    ExpectNear(t.position(), {3, 4, 5}, 0, "the object stays");
    cam.viewShake = {0, 0, 0};
    ExpectNear(cam.WorldToScreenPoint(ahead), {270, 480, 10}, 1e-2f, "back at rest");
}

TEST_F(CameraTest, FollowsThePlayAreasAspect) {
    engine::Camera& cam = MakeCamera();
    const float t = std::tan(30 * engine::math::kDeg2Rad);
    engine::Screen::SetSize(500, 1000);   // a phone: the view is the whole surface
    // 500 by 1000 is narrower than 9:16, so the aspect is 0.5 and the right edge at distance 10 is
    // x = 0.5 * t * 10.
    ExpectNear(cam.WorldToScreenPoint({0.5f * t * 10, t * 10, 10}), {500, 1000, 10}, 1e-2f, "tall surface");
    // A wide window: the view is the centred 9:16 box (281.25 pixels wide from x 359.375), and
    // points map in and out of it.
    engine::Screen::SetSize(1000, 500);
    ExpectNear(cam.WorldToScreenPoint({0.5625f * t * 10, t * 10, 10}), {640.625f, 500, 10}, 1e-2f, "wide surface");
    ExpectNear(cam.WorldToScreenPoint({-0.5625f * t * 10, -t * 10, 10}), {359.375f, 0, 10}, 1e-2f, "wide surface");
    ExpectNear(cam.ScreenToWorldPoint({640.625f, 500, 10}), {0.5625f * t * 10, t * 10, 10}, 1e-2f, "back again");
}

TEST_F(CameraTest, DegenerateSettingsGiveFiniteAnswers) {
    engine::Camera& cam = MakeCamera();
    // A zero angle has tangent 0, and the points below lie at distance 0, so a plain projection
    // would divide by zero. Only finiteness is checked, not any particular value.
    cam.fieldOfView = 0;
    cam.nearClipPlane = 0;
    for (const engine::Vec3& p : {cam.WorldToScreenPoint({1, 1, 0}), cam.ScreenToWorldPoint({10, 10, 0}),
                                  cam.ScreenPointToRay({10, 10}).direction}) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    engine::Camera& untagged = MakeCamera("Untagged");
    engine::Camera& off = MakeCamera();
    off.SetEnabled(false);
    engine::Camera& hidden = MakeCamera();
    hidden.gameObject().SetActive(false);
    engine::Camera& first = MakeCamera();
    engine::Camera& second = MakeCamera();
    // Untagged lacks the tag, off is disabled itself and hidden sits on an inactive object; of the
    // two left, the one created earlier wins.
    EXPECT_EQ(engine::Camera::main(), &first);
    (void)untagged;

    off.SetEnabled(true);
    first.gameObject().tag = "Untagged";
    EXPECT_EQ(engine::Camera::main(), &off) << "the remembered one lost its tag: searched again";
    e.scene().Destroy(off.gameObject());
    // Destroy counts for the search at once, with no frame run in between. Hidden was created
    // before second, but its object is still inactive.
    EXPECT_EQ(engine::Camera::main(), &second);
    second.SetEnabled(false);
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(engine::Camera::main(), &hidden);
}

TEST(CameraMainTest, ReadsEmptyOnceItsEngineIsGone) {
    {
        engine::Engine e;
        engine::GameObject& o = e.scene().CreateObject("Camera");
        o.tag = "MainCamera";
        o.AddComponent<engine::Camera>();
        // Asking while the camera lives gives main() a camera to remember, so the check after the
        // scope would catch a stale pointer.
        ASSERT_NE(engine::Camera::main(), nullptr);
    }
    EXPECT_EQ(engine::Camera::main(), nullptr);
    engine::Engine next;
    // A new engine without cameras must not bring the old answer back.
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
