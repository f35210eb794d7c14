/*
 * Simulates falling, pushed, teleported and disabled bodies and checks where they end up. A test
 * builds objects with colliders, adds Rigidbody components, changes fields or transforms between
 * calls to Steps, then reads transforms and velocities back. Changes made between steps are picked
 * up by the stepping, so a check usually needs at least one step after the change. A step lasts
 * 0.02 s, which is what the step counts and tolerances are worked out from. Two tests take the
 * physics world away, one of them to install another later.
 */
#include "tests/platform/physics/PhysicsFixture.h"

using engine::Vec3;

namespace {

class RigidbodyTest : public PhysicsFixture {};

// One shape to drop. restY is half the unscaled height times scale: the box scaled by 3 rests at
// 0.5 * 3 = 1.5.
struct RestCase {
    const char* what;
    bool sphere;
    float scale;
    float restY;   // where the centre rests on the ground, whose top is y = 0
};

TEST_F(RigidbodyTest, AReleasedBodyLandsOnAGroundBoxAndComesToRest) {
    const std::vector<RestCase> cases = {
        {"unit box", false, 1, 0.5f},
        {"unit sphere", true, 1, 0.5f},
        {"box scaled by 3", false, 3, 1.5f},
        {"sphere scaled by 0.5", true, 0.5f, 0.25f},
    };
    Ground();
    std::vector<engine::Rigidbody*> bodies;
    // Bodies stand at x = -15, -5, 5 and 15, too far apart to touch; the check on x below repeats
    // this spacing.
    float x = -15;
    for (const RestCase& c : cases) {
        engine::GameObject& o = Object(c.what, {x, 4, 0});
        x += 10;
        o.transform().SetLocalScale(Vec3(c.scale));
        if (c.sphere) {
            o.AddComponent<engine::SphereCollider>().radius = 0.5f;
        } else {
            o.AddComponent<engine::BoxCollider>();
        }
        bodies.push_back(&o.AddComponent<engine::Rigidbody>());
    }
    // Half a second of fall is about 1.2 m, so even the big box, whose underside starts at 4 - 1.5
    // = 2.5, is still in the air.
    Steps(25);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_LT(bodies[i]->transform().position().y, 4.0f) << cases[i].what << " falls";
        EXPECT_LT(bodies[i]->velocity().y, -1.0f) << cases[i].what << " picks up speed";
    }
    Steps(400);   // 8 s: landed, settled, and asleep
    for (size_t i = 0; i < cases.size(); ++i) {
        const engine::Transform& t = bodies[i]->transform();
        EXPECT_NEAR(t.position().y, cases[i].restY, 0.03f) << cases[i].what;
        EXPECT_NEAR(t.position().x, -15 + 10.0f * i, 0.01f) << cases[i].what << " drops straight down";
        EXPECT_LT(glm::length(bodies[i]->velocity()), 0.05f) << cases[i].what;
        EXPECT_TRUE(bodies[i]->IsSleeping()) << cases[i].what;
    }
}

TEST_F(RigidbodyTest, GravityOffKeepsABodyFloatingUntilItIsSwitchedBackOn) {
    Ground();
    engine::BoxCollider& box = Box("Crate", {0, 3, 0});
    auto& rb = box.gameObject().AddComponent<engine::Rigidbody>();
    rb.useGravity = false;   // set after it joined the world: taken at the next step
    Steps(50);
    // Leaves room for rounding only: a single step of gravity, about 4 mm, would already fail.
    EXPECT_FLOAT_EQ(box.transform().position().y, 3.0f);
    EXPECT_EQ(rb.velocity(), Vec3(0));

    rb.useGravity = true;
    Steps(150);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndPushesSimulatedBodies) {
    Ground();
    engine::BoxCollider& crate = Box("Crate", {0, 0.5f, 0});
    auto& crateBody = crate.gameObject().AddComponent<engine::Rigidbody>();
    engine::BoxCollider& pusher = Box("Pusher", {-3, 0.5f, 0}, {1, 1, 2});
    auto& pusherBody = pusher.gameObject().AddComponent<engine::Rigidbody>();
    pusherBody.isKinematic = true;
    Steps(10);

    const float speed = 2;   // metres per second along +x, set through the transform each frame
    for (int i = 0; i < 100; ++i) {
        // Each step sees one move of 2 * 0.02 = 0.04 m, and a hundred of them take the pusher from
        // -3 to 1. Nothing here calls SetVelocity, so the speed checked below has to come from
        // these moves.
        pusher.transform().SetPosition(pusher.transform().position() + Vec3(speed * kStep, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f) << "exactly where the game put it";
    EXPECT_FLOAT_EQ(pusher.transform().position().y, 0.5f) << "gravity does not move it";
    EXPECT_NEAR(pusherBody.velocity().x, speed, 0.05f);
    // The pusher's front face ends at 1 + 0.5 = 1.5, which puts a touching crate's centre near 2;
    // 1.4 is a loose lower bound.
    EXPECT_GT(crate.transform().position().x, 1.4f) << "the crate was pushed ahead of it";
    EXPECT_GT(crateBody.velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, AColliderMovedByGameCodeIntoAFloatingBodyPushesItOut) {
    // A solid collider without a body, moved into a body that floats awake where it is: only the
    // collider's move can find the pair, and the body must be pushed out of it.
    engine::BoxCollider& crate = Box("Crate", {0, 0.5f, 0});
    auto& body = crate.gameObject().AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    engine::BoxCollider& wall = Box("Wall", {-5, 0.5f, 0}, {1, 2, 2});
    Steps(5);
    wall.transform().SetPosition({-0.8f, 0.5f, 0});   // 0.2 m into the crate
    // The wall's face is now at -0.8 + 0.5 = -0.3, so the crate is clear once its centre reaches
    // 0.2. WakeUp keeps the body from sleeping while the overlap is worked off, and 30 steps cap
    // the wait.
    for (int i = 0; i < 30 && crate.transform().position().x < 0.2f; ++i) {
        body.WakeUp();
        Steps(1);
    }
    EXPECT_GT(crate.transform().position().x, 0.15f) << "pushed out along +x";
    EXPECT_NEAR(wall.transform().position().x, -0.8f, 1e-6f) << "the wall is never pushed";
}

TEST_F(RigidbodyTest, SettingASimulatedBodysTransformTeleportsIt) {
    // A pulled object: gravity off, placed by the game at every step, then let go.
    Ground();
    engine::BoxCollider& box = Box("Item", {0, 0.5f, 0});
    auto& rb = box.gameObject().AddComponent<engine::Rigidbody>();
    Steps(5);
    // With gravity on, each step would pull the body about 4 mm or more below its placed height,
    // far outside the 1e-4 allowed.
    rb.useGravity = false;
    for (int i = 1; i <= 20; ++i) {
        box.transform().SetPosition({0.1f * i, 0.5f + 0.1f * i, 0});
        Steps(1);
        ASSERT_NEAR(box.transform().position().y, 0.5f + 0.1f * i, 1e-4f) << "step " << i;
    }
    rb.useGravity = true;   // released
    Steps(150);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
    // Each placement jumped 0.1 m in 0.02 s. Taken as motion that would be 5 m/s sideways, and the
    // box would land well past x = 2.
    EXPECT_NEAR(box.transform().position().x, 2.0f, 0.05f);
}

TEST_F(RigidbodyTest, ABodyRemovedAtRunTimeLeavesItsColliderAsAStaticOne) {
    Ground();
    engine::BoxCollider& box = Box("Shelf", {0, 5, 0}, {2, 0.5f, 2});
    auto& rb = box.gameObject().AddComponent<engine::Rigidbody>();
    Steps(20);
    const float heldAt = box.transform().position().y;
    ASSERT_LT(heldAt, 5.0f);
    ASSERT_EQ(world->bodyCount(), 1u);

    scene().Destroy(rb);   // stops at once, though its OnDisable comes at the frame's end
    Steps(30);
    EXPECT_EQ(world->bodyCount(), 0u);
    EXPECT_EQ(world->colliderCount(), 2u);
    // After 20 steps the shelf falls at nearly 4 m/s, or 0.08 m per step, so 0.1 allows about one
    // more step of travel, not thirty.
    EXPECT_NEAR(box.transform().position().y, heldAt, 0.1f) << "it stopped where the body was";
    const float stoppedAt = box.transform().position().y;

    // Still solid: a body dropped onto it rests on its top face.
    engine::BoxCollider& ball = Box("Ball", {0, stoppedAt + 3, 0});
    ball.gameObject().AddComponent<engine::Rigidbody>();
    Steps(200);
    // Half the shelf's height plus half that of the dropped object, which is a unit box despite
    // its name.
    EXPECT_NEAR(ball.transform().position().y, stoppedAt + 0.25f + 0.5f, 0.03f);
    EXPECT_NEAR(box.transform().position().y, stoppedAt, 1e-6f);
}

TEST_F(RigidbodyTest, DisablingABodyFreezesItAndEnablingItResumesTheFall) {
    engine::BoxCollider& box = Box("Crate", {0, 10, 0});
    auto& rb = box.gameObject().AddComponent<engine::Rigidbody>();
    Steps(10);
    rb.SetEnabled(false);
    const float y = box.transform().position().y;
    Steps(20);
    EXPECT_FLOAT_EQ(box.transform().position().y, y);
    rb.SetEnabled(true);
    Steps(20);
    // A fall from rest covers about 0.8 m in these 0.4 s, so the bound holds whether or not the
    // body kept its earlier speed.
    EXPECT_LT(box.transform().position().y, y - 0.5f);
}

TEST_F(RigidbodyTest, LayersTheMatrixKeepsApartPassThroughEachOther) {
    engine::Physics::IgnoreLayerCollision(10, 11);
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, 11);
    engine::BoxCollider& ghost = Box("Ghost", {0, 2, 0}, {1, 1, 1}, 10);
    ghost.gameObject().AddComponent<engine::Rigidbody>();
    engine::BoxCollider& solid = Box("Solid", {5, 2, 0}, {1, 1, 1}, 12);
    solid.gameObject().AddComponent<engine::Rigidbody>();
    Steps(100);
    // The ground spans y = -1 to 0, so a centre below -2 is clear of its underside.
    EXPECT_LT(ghost.transform().position().y, -2.0f) << "fell through the ground";
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, WithoutAPhysicsWorldNothingMovesAndNothingBreaks) {
    e.SetPhysics(nullptr);   // back to the null world
    engine::BoxCollider& box = Box("Crate", {0, 3, 0});
    auto& rb = box.gameObject().AddComponent<engine::Rigidbody>();
    rb.SetVelocity({1, 0, 0});
    Steps(10);
    EXPECT_EQ(box.transform().position(), Vec3(0, 3, 0));
    EXPECT_EQ(rb.velocity(), Vec3(1, 0, 0));
    EXPECT_EQ(box.bounds().center, Vec3(0, 3, 0));
    // Deactivating, destroying and finishing the frame must also work for a collider that no world
    // has taken in.
    box.gameObject().SetActive(false);
    scene().Destroy(box.gameObject());
    Steps(1);
}

TEST_F(RigidbodyTest, AWorldInstalledLateTakesInWhatIsAlreadyThere) {
    e.SetPhysics(nullptr);
    Ground();
    engine::BoxCollider& box = Box("Crate", {0, 3, 0});
    box.gameObject().AddComponent<engine::Rigidbody>();
    auto late = std::make_unique<engine::BulletPhysicsWorld>();
    // The constructor alone has to take in the ground, the crate and the crate's body. The counts
    // are read before the move below, which leaves late empty.
    EXPECT_EQ(late->colliderCount(), 2u);
    EXPECT_EQ(late->bodyCount(), 1u);
    e.SetPhysics(std::move(late));
    Steps(150);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, NonFiniteInputIsRefusedWithoutCrashing) {
    Ground();
    engine::BoxCollider& box = Box("Crate", {0, 3, 0});
    auto& rb = box.gameObject().AddComponent<engine::Rigidbody>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    rb.mass = nan;
    rb.drag = -5;
    rb.SetVelocity({nan, 0, 0});
    rb.AddForce({0, nan, 0});
    // The crate got bad motion input, this object a bad place and size; neither may keep the crate
    // from landing normally.
    engine::BoxCollider& bad = Box("Bad", {nan, 0, 0});
    bad.size = {nan, 1, 1};
    Steps(150);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
    // SetVelocity put its NaN on x, which the height check would not notice.
    EXPECT_TRUE(std::isfinite(box.transform().position().x));
}

}  // namespace
