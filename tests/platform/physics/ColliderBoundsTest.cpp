/*
 * Checks the world-space box that a collider's bounds() reports, against boxes worked out by hand.
 * The box is aligned to the world axes and encloses the turned shape, so a rotation can enlarge
 * it. The first two tests read it straight from the transforms, with no physics step; the last
 * lets a body fall and settle first.
 */
#include "tests/platform/physics/PhysicsFixture.h"

#include "platform/core/Math.h"

using engine::Vec3;

namespace {

void ExpectNear(const Vec3& got, const Vec3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

class ColliderBoundsTest : public PhysicsFixture {};

TEST_F(ColliderBoundsTest, BoundsAreTheExactBoxOfTheScaledAndRotatedShape) {
    // A 2 x 2 square turned by 45 degrees spans its diagonal, 2 * r2 or about 2.83, on both x and
    // z.
    const float r2 = std::sqrt(2.0f);
    struct Case {
        const char* what;
        bool sphere;
        Vec3 size;        // box size, or (radius, -, -)
        Vec3 center;      // local
        Vec3 position, euler, scale;
        Vec3 wantCenter, wantSize;
    };
    // A negative scale counts by its size: 1 x |-2| = 2. The sphere's radius takes the largest
    // factor, 0.5 x 4 = 2, so it is 4 wide on every axis, while its centre scales per axis: 1 x 4
    // = 4 on y.
    const std::vector<Case> cases = {
        {"plain box", false, {2, 1, 3}, {0, 0, 0}, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {2, 1, 3}},
        // x (half 1) turns onto z, z (half 1.5) onto x; the scaled centre (1, 0, 0) onto -z.
        {"scaled, turned 90 about y, off centre", false, {2, 1, 1}, {1, 0, 0}, {5, 0, 0}, {0, 90, 0}, {1, 2, 3},
         {5, 0, -1}, {3, 2, 2}},
        {"turned 45 about y", false, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, {2 * r2, 2, 2 * r2}},
        {"mirrored by a negative scale", false, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {-2, 1, 1}, {0, 0, 0}, {2, 1, 1}},
        {"sphere takes the largest scale", true, {0.5f, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {1, 4, 2}, {0, 4, 0}, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        engine::GameObject& o = Object(c.what, c.position);
        o.transform().SetEulerAngles(c.euler);
        o.transform().SetLocalScale(c.scale);
        engine::Collider* col = nullptr;
        if (c.sphere) {
            auto& s = o.AddComponent<engine::SphereCollider>();
            s.radius = c.size.x;
            col = &s;
        } else {
            auto& b = o.AddComponent<engine::BoxCollider>();
            b.size = c.size;
            col = &b;
        }
        // Set after the collider was added and with no step in between, so bounds() has to use the
        // current fields.
        col->center = c.center;
        ExpectNear(col->bounds().center, c.wantCenter, std::string(c.what) + " centre");
        ExpectNear(col->bounds().size, c.wantSize, std::string(c.what) + " size");
    }
}

TEST_F(ColliderBoundsTest, BoundsFollowTheParentChain) {
    engine::GameObject& parent = Object("Parent", {0, 0, 0});
    parent.transform().SetEulerAngles({0, 0, 90});   // x onto y, y onto -x
    parent.transform().SetLocalScale(Vec3(2));
    engine::GameObject& child = scene().CreateObject("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    child.transform().SetLocalScale({1, 3, 1});
    auto& box = child.AddComponent<engine::BoxCollider>();
    // The child's (1, 0, 0) is doubled by the parent to (2, 0, 0), then turned onto y: (0, 2, 0).
    ExpectNear(box.bounds().center, {0, 2, 0}, "centre");
    // The box keeps its default size of 1 a side: scales 1, 3, 1 times 2 give (2, 6, 2), and the
    // quarter turn about z swaps x and y.
    ExpectNear(box.bounds().size, {6, 2, 2}, "size");
}

TEST_F(ColliderBoundsTest, ARestingBodysBoundsSitOnTheGround) {
    Ground();
    engine::BoxCollider& box = Box("Crate", {0, 3, 0}, {1, 0.4f, 1});
    box.transform().SetEulerAngles({0, 30, 0});
    box.gameObject().AddComponent<engine::Rigidbody>();
    // 200 steps of 0.02 s are 4 s, ample for a drop of 2.8 from the crate's underside to the
    // ground.
    Steps(200);
    EXPECT_NEAR(box.bounds().min().y, 0, 0.03f);
    // Much tighter than the height check above, since this one detects tilt: leaning by 0.01
    // radian would add about 0.01 to the height, ten times the tolerance.
    EXPECT_NEAR(box.bounds().size.y, 0.4f, 1e-3f) << "landed flat, still turned about y only";
}

}  // namespace
