// Fading what stands between the camera and the own craft.

#include <gtest/gtest.h>

#include <memory>

#include "match/OccluderFade.h"
#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

using engine::Vec3;

namespace {

constexpr float kDt = 0.02f;

/// The game's view: the eye 15 m up and 10.5 m behind a scale-1 craft at the origin, looking down at 55°.
class OccluderFadeTest : public ::testing::Test {
protected:
    OccluderFadeTest() {
        eye = &scene().CreateObject("Main Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<engine::Camera>();
        eye->transform().SetPosition({0, 15, -10.5f});
        eye->transform().SetEulerAngles({55, 0, 0});
        craft = &scene().CreateObject("Player");
        saucer = &Thing("Saucer", {0, 2.2f, 0}, {2, 0.3f, 2}, &craft->transform());
        fade = &scene().CreateObject("CameraRig").AddComponent<OccluderFade>();
        fade->target = craft;
    }

    engine::Scene& scene() { return engine.scene(); }

    /// A box of `size` standing at `foot`.
    engine::MeshRenderer& Thing(const char* name, Vec3 foot, Vec3 size, engine::Transform* parent = nullptr) {
        engine::GameObject& o = scene().CreateObject(name, parent);
        o.transform().SetPosition(foot);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Box(size, engine::Color::White()));
        for (Vec3& p : mesh->positions) p.y += size.y * 0.5f;
        r.mesh = mesh;
        return r;
    }

    engine::Engine engine;
    engine::GameObject* eye = nullptr;
    engine::GameObject* craft = nullptr;
    engine::MeshRenderer* saucer = nullptr;
    OccluderFade* fade = nullptr;
};

TEST_F(OccluderFadeTest, FadesWhatHidesTheCraftAndNothingElse) {
    auto beam = std::make_shared<engine::Material>("Unlit/Transparent");
    beam->renderQueue = 3000;
    engine::MeshRenderer& beamInTheWay = Thing("Beam", {0, 0, -6}, {2, 20, 2});
    beamInTheWay.material = beam;
    // A shop card's model, placed in front of the eye under its card on the interface.
    engine::GameObject& card = scene().CreateObject("Card");
    card.AddComponent<engine::ui::RectTransform>();
    engine::MeshRenderer& shownModel = Thing("CardModel", {0, 0, -6}, {7, 20, 7}, &card.transform());
    struct Case {
        const char* what;
        engine::MeshRenderer& thing;
        bool fades;
    };
    const Case cases[] = {
        {"a tower between the eye and the craft", Thing("Between", {0, 0, -6}, {7, 20, 7}), true},
        {"the tower the eye is inside", Thing("Around", {0, 0, -11}, {7, 20, 7}), true},
        {"the tower the craft is inside", Thing("Over", {1, 0, 1}, {7, 20, 7}), true},
        {"a house in front of the craft", Thing("House", {0, 0, -4}, {5, 4.5f, 2}), true},
        {"a person in front of the ring, lower than the saucer", Thing("Man", {0, 0, -2}, {0.6f, 1.8f, 0.4f}), false},
        {"a tower beside the view", Thing("Beside", {14, 0, 0}, {7, 20, 7}), false},
        {"a house in front of the craft and to its side, clear of the ring", Thing("Aside", {4, 0, -3.75f}, {5, 4.5f, 4.5f}), false},
        {"a block a metre beside the sight lines by the eye", Thing("ByTheEye", {2.5f, 0, -8}, {3, 14, 2}), false},
        {"a tower beyond the craft", Thing("Beyond", {0, 0, 8}, {7, 20, 7}), false},
        {"a bin under the craft", Thing("Bin", {0.3f, 0, -0.3f}, {0.7f, 1, 0.7f}), false},
        {"the ground", Thing("Ground", {0, -0.05f, 0}, {100, 0.05f, 100}), false},
        {"a see-through beam in the way", beamInTheWay, false},
        {"the craft's own saucer", *saucer, false},
        {"a model shown on the interface, in the way", shownModel, false},
    };
    engine.Run(20, kDt);
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.thing.opacity, c.fades ? fade->seeThrough : 1.0f) << c.what;
}

TEST_F(OccluderFadeTest, EasesOutAndBackWhenTheCraftMovesOn) {
    engine::MeshRenderer& tower = Thing("Tower", {0, 0, -6}, {7, 20, 7});
    engine.Run(1, kDt);
    const float step = (1 - fade->seeThrough) * kDt / fade->fadeSeconds;
    EXPECT_NEAR(tower.opacity, 1 - step, 1e-5f) << "one frame's share of the fade";
    engine.Run(20, kDt);
    EXPECT_FLOAT_EQ(tower.opacity, fade->seeThrough) << "and no further";

    craft->transform().SetPosition({40, 0, 0});   // the camera follows; the tower is left behind
    eye->transform().SetPosition({40, 15, -10.5f});
    engine.Run(1, kDt);
    EXPECT_NEAR(tower.opacity, fade->seeThrough + step, 1e-5f);
    engine.Run(20, kDt);
    EXPECT_EQ(tower.opacity, 1.0f) << "wholly back, not a hair short";

    craft->transform().SetPosition({0, 0, 0});
    eye->transform().SetPosition({0, 15, -10.5f});
    engine.Run(3, kDt);
    fade->SetEnabled(false);
    engine.Run(1, kDt);
    EXPECT_EQ(tower.opacity, 1.0f) << "switched off, it leaves nothing faded";
}

TEST_F(OccluderFadeTest, FollowsMeshesThatMoveInOrOutOrComeLater) {
    // The fade keeps its own index of where meshes stand; each of these changes after it was made.
    engine::MeshRenderer& driving = Thing("Van", {30, 0, -6}, {3, 20, 3});
    engine::GameObject& carrier = scene().CreateObject("Carrier");
    carrier.transform().SetPosition({-30, 0, 0});
    engine::MeshRenderer& carried = Thing("Carried", {-30, 0, -6}, {3, 20, 3}, &carrier.transform());
    engine::MeshRenderer& leaving = Thing("Leaving", {0, 0, -6}, {3, 20, 3});
    engine::MeshRenderer& meshless = Thing("Meshless", {0, 0, -6}, {3, 20, 3});
    auto later = meshless.mesh;
    meshless.mesh = nullptr;
    engine.Run(20, kDt);
    ASSERT_EQ(leaving.opacity, fade->seeThrough);
    ASSERT_EQ(driving.opacity, 1.0f);
    ASSERT_EQ(carried.opacity, 1.0f);

    driving.transform().SetPosition({0, 0, -6});    // drives into the way
    carrier.transform().SetPosition({0, 0, 0});     // a parent carries its child into the way
    leaving.transform().SetPosition({30, 0, -6});   // goes out of it
    meshless.mesh = later;                          // gets its mesh where it stands
    engine::MeshRenderer& newcomer = Thing("Newcomer", {0, 0, -6}, {3, 20, 3});
    engine.Run(20, kDt);
    EXPECT_EQ(driving.opacity, fade->seeThrough);
    EXPECT_EQ(carried.opacity, fade->seeThrough);
    EXPECT_EQ(meshless.opacity, fade->seeThrough);
    EXPECT_EQ(newcomer.opacity, fade->seeThrough);
    EXPECT_EQ(leaving.opacity, 1.0f);

    // Moved while far from the sight lines, its box waits; when the craft and the eye come to it
    // (the mesh itself standing still since), it is measured where it is.
    driving.transform().SetPosition({60, 0, 40});
    engine.Run(1, kDt);
    craft->transform().SetPosition({60, 0, 46});
    eye->transform().SetPosition({60, 15, 35.5f});
    engine.Run(20, kDt);
    EXPECT_EQ(driving.opacity, fade->seeThrough) << "a mesh whose move was noted far away";
    craft->transform().SetPosition({0, 0, 0});
    eye->transform().SetPosition({0, 15, -10.5f});
    engine.Run(20, kDt);

    newcomer.gameObject().SetActive(false);   // hidden, then moved away and back while hidden
    engine.Run(20, kDt);
    EXPECT_EQ(newcomer.opacity, 1.0f) << "an inactive mesh is out of the way";
    scene().Destroy(driving.gameObject());
    engine.Run(2, kDt);   // a destroyed mesh drops out of the index without harm
}

TEST(OccluderFade, SegmentNearBox) {
    const Vec3 low(-1, 0, -1), high(1, 2, 1);
    struct Case {
        const char* what;
        Vec3 a, b;
        float radius;
        bool near;
    };
    const Case cases[] = {
        {"through the box", {-5, 1, 0}, {5, 1, 0}, 0, true},
        {"starting inside it", {0, 1, 0}, {0, 10, 0}, 0, true},
        {"ending short of it", {-5, 1, 0}, {-2, 1, 0}, 0.5f, false},
        {"ending within the radius", {-5, 1, 0}, {-1.4f, 1, 0}, 0.5f, true},
        {"passing above within the radius", {-5, 2.4f, 0}, {5, 2.4f, 0}, 0.5f, true},
        {"passing above beyond it", {-5, 2.6f, 0}, {5, 2.6f, 0}, 0.5f, false},
        {"along an axis beside it", {3, 0, -5}, {3, 0, 5}, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(OccluderFade::SegmentNearBox(c.a, c.b, low, high, c.radius), c.near) << c.what;
}

TEST(OccluderFade, TheConeNarrowsTowardTheEye) {
    // A 2 m cube 1.5 m off the line from the eye at the origin to a target 20 m along z.
    const Vec3 eye(0, 0, 0), target(0, 0, 20);
    const auto near = [&](float z, float reach) {
        return OccluderFade::ConeNearBox(eye, target, reach, {1.5f, -1, z - 1}, {3.5f, 1, z + 1});
    };
    EXPECT_TRUE(near(19, 2)) << "by the target, where the cone is nearly 2 m across";
    EXPECT_FALSE(near(3, 2)) << "by the eye, where the same cube is well outside the cone";
    EXPECT_FALSE(near(19, 1)) << "a narrower cone";
    EXPECT_TRUE(OccluderFade::ConeNearBox(eye, target, 0.1f, {-1, -1, 5}, {1, 1, 6})) << "across the line";
}

}  // namespace
