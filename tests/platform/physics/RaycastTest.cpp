/*
 * Fires rays from the origin along a row of colliders on +z and checks what a physics raycast
 * reports: the nearest solid hit, its distance and normal, and the effect of range, layer mask,
 * recent changes and malformed input. The constructor builds the row anew for each test, so tests
 * may move or destroy its members freely. Cast reduces a hit to the object's name, and the bad-ray
 * test calls Raycast directly.
 */
#include "tests/platform/physics/PhysicsFixture.h"

#include <limits>

using engine::Vec3;

namespace {

class RaycastTest : public PhysicsFixture {
protected:
    RaycastTest() {
        Sphere("Trigger", {0, 0, 2}, 0.5f).isTrigger = true;
        Box("Near", {0, 0, 5});
        Box("Middle", {0, 0, 10}, {1, 1, 1}, 3);
        Box("Far", {0, 0, 15});
        Box("Aside", {3, 0, 5});
    }
    /// The name of what a ray from the origin along +z hits first, or "" for nothing.
    std::string Cast(int mask = -1, float maxDistance = 100, engine::RaycastHit* out = nullptr) {
        engine::RaycastHit hit;
        // A miss returns before out is touched, so the caller's RaycastHit is filled only when the
        // name is non-empty.
        if (!engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, maxDistance, hit, mask)) return "";
        if (out) *out = hit;
        return hit.collider->gameObject().name;
    }
};

TEST_F(RaycastTest, HitsTheNearestSolidColliderWithPointNormalAndDistance) {
    engine::RaycastHit hit;
    EXPECT_EQ(Cast(-1, 100, &hit), "Near") << "the trigger in front is passed through";
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(Cast(-1, 4.4f), "") << "beyond maxDistance";
    EXPECT_EQ(Cast(-1, std::numeric_limits<float>::infinity()), "Near");
}

TEST_F(RaycastTest, HonoursTheLayerMask) {
    EXPECT_EQ(Cast(1 << 3), "Middle");
    // All bits but layer 0: Near drops out and Middle, on layer 3, is next in the row.
    EXPECT_EQ(Cast(~(1 << 0)), "Middle");
    EXPECT_EQ(Cast(1 << 0), "Near");
    EXPECT_EQ(Cast(1 << 5), "");
}

TEST_F(RaycastTest, SeesChangesMadeSinceTheLastStep) {
    Steps(1);
    engine::GameObject& nearBox = *scene().Find("Near");
    nearBox.transform().SetPosition({0, 0, 3});   // moved, no step since
    engine::RaycastHit hit;
    EXPECT_EQ(Cast(-1, 100, &hit), "Near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    nearBox.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Cast(), "Middle");
    scene().Destroy(*scene().Find("Middle"));   // released at the frame's end, gone for rays now
    EXPECT_EQ(Cast(), "Far");
    // The sphere's front, 2 - 0.5 = 1.5, lies ahead of Far, so once solid it is the first hit.
    scene().Find("Trigger")->GetComponent<engine::SphereCollider>()->isTrigger = false;
    EXPECT_EQ(Cast(), "Trigger");
}

TEST_F(RaycastTest, BadRaysHitNothing) {
    engine::RaycastHit hit;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 0}}, 100, hit));
    EXPECT_FALSE(engine::Physics::Raycast({{nan, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_FALSE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, -1, hit));
    EXPECT_FALSE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, nan, hit));
    // Distance stays in world units: 4.5 to Near's face, not 4.5 / 7 = 0.64 multiples of the given
    // direction.
    EXPECT_TRUE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 7}}, 100, hit)) << "an unnormalised direction is normalised";
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

}  // namespace
