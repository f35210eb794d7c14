/*
 * Checks the registry of drawable components, cameras and lights that the renderer reads for the
 * current scene. Components join and leave it as they are enabled, disabled, destroyed or torn
 * down with their scene, and the tests drive those changes through the scene while reading the
 * lists back. Storage is dense and may be shuffled, so the tests insist that ordered reads and the
 * choice of main camera follow creation order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

using engine::MeshRenderer;
using engine::RenderWorld;

namespace {

class RenderWorldTest : public ::testing::Test {
protected:
    MeshRenderer& Mesh(const char* name, engine::Transform* parent = nullptr) {
        return e.scene().CreateObject(name, parent).AddComponent<MeshRenderer>();
    }
    std::vector<MeshRenderer*> Listed() { return RenderWorld::Current().meshes.Ordered(); }

    engine::Engine e;
};

TEST_F(RenderWorldTest, AComponentIsListedExactlyWhileItIsEnabledOnAnActiveObject) {
    engine::GameObject& parent = e.scene().CreateObject("Parent");
    MeshRenderer& r = Mesh("Mesh", &parent.transform());
    struct Step {
        const char* what;
        // A plain function pointer suffices because the lambdas capture nothing. The steps build
        // on each other: each starts from the state the previous one left, so their order matters.
        void (*change)(engine::GameObject& parent, MeshRenderer& r);
        bool listed;
    };
    const Step steps[] = {
        {"added to an active object", [](engine::GameObject&, MeshRenderer&) {}, true},
        {"disabled", [](engine::GameObject&, MeshRenderer& r) { r.SetEnabled(false); }, false},
        {"enabled", [](engine::GameObject&, MeshRenderer& r) { r.SetEnabled(true); }, true},
        {"parent deactivated", [](engine::GameObject& p, MeshRenderer&) { p.SetActive(false); }, false},
        {"enabled under an inactive parent", [](engine::GameObject&, MeshRenderer& r) {
             // Enabling the component must not list it while its parent is inactive. The next step
             // then shows that activating the parent is enough, with no further call on the
             // component.
             r.SetEnabled(false);
             r.SetEnabled(true);
         }, false},
        {"parent activated", [](engine::GameObject& p, MeshRenderer&) { p.SetActive(true); }, true},
    };
    for (const Step& s : steps) {
        s.change(parent, r);
        EXPECT_EQ(r.isListed(), s.listed) << s.what;
        EXPECT_EQ(Listed().size(), s.listed ? 1u : 0u) << s.what;
    }
    // Destroyed, it stays listed (and reads dead) until the frame's end releases it.
    e.scene().Destroy(parent);
    // The assertion is fatal because the next line indexes the first element.
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_FALSE(Listed()[0]->IsAlive());
    e.Frame(1.0f / 60);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(RenderWorldTest, TheListStaysInCreationOrderWhateverComesAndGoes) {
    // Swap-removal and re-joining shuffle the dense list; Ordered() must give the scene's creation
    // order back, every time, and each member must still know its place (a wrong slot removes the
    // wrong member later on).
    std::vector<MeshRenderer*> all;
    for (int i = 0; i < 64; ++i) all.push_back(&Mesh("Mesh"));
    // The fixed seed makes every run toggle the same members in the same rounds, so a failure can
    // be repeated from its round number.
    std::mt19937 random(7);
    // Holds the indices of the enabled members. A set iterates in ascending order and `all` was
    // filled in creation order, so walking it gives the expected list directly.
    std::set<size_t> on;
    for (size_t i = 0; i < all.size(); ++i) on.insert(i);
    for (int round = 0; round < 400; ++round) {
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int c = 0; c < changes; ++c) {
            // An index may come up twice in one round; it is then toggled back, and `on` follows
            // each toggle.
            const size_t i = random() % all.size();
            const bool enable = !on.count(i);
            all[i]->SetEnabled(enable);
            if (enable) {
                on.insert(i);
            } else {
                on.erase(i);
            }
        }
        std::vector<MeshRenderer*> expected;
        for (size_t i : on) expected.push_back(all[i]);
        ASSERT_EQ(Listed(), expected) << "round " << round;
    }
}

TEST_F(RenderWorldTest, ATornDownSceneLeavesNothingListed) {
    RenderWorld& world = RenderWorld::Current();
    const auto listed = [&] {
        return world.meshes.size() + world.lights.size() + world.cameras.size() + world.labels.size() +
               world.sprites.size() + world.particles.size();
    };
    // Counted before anything is added, so the check below measures only what this test
    // contributes.
    const size_t before = listed();
    Mesh("A");
    Mesh("B").gameObject().AddComponent<engine::Light>();
    e.scene().CreateObject("Cam").AddComponent<engine::Camera>();
    e.scene().CreateObject("Label").AddComponent<engine::TextMesh>();
    e.scene().CreateObject("Sprite").AddComponent<engine::SpriteRenderer>();
    e.scene().CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
    // Seven: two meshes, plus one each of light, camera, label, sprite and particle system.
    ASSERT_EQ(listed(), before + 7);
    // No disabled callbacks run when a scene is torn down: the members leave as they are released.
    e.DestroyScene();
    // Compared with zero, not with `before`, since whatever was listed beforehand must go as well.
    EXPECT_EQ(listed(), 0u);
}

TEST_F(RenderWorldTest, AMainCameraIsChosenInCreationOrderAfterCamerasWereSwitchedOffAndOn) {
    auto camera = [&](const char* name) -> engine::Camera& {
        engine::GameObject& o = e.scene().CreateObject(name);
        o.tag = "MainCamera";
        return o.AddComponent<engine::Camera>();
    };
    engine::Camera& a = camera("A");
    engine::Camera& b = camera("B");
    camera("C");
    a.SetEnabled(false);
    // This call also settles B as the current answer, which the steps below then make invalid.
    ASSERT_EQ(engine::Camera::main(), &b);
    a.SetEnabled(true);    // rejoins behind C in the dense list
    b.SetEnabled(false);   // the answer no longer qualifies: chosen again among A and C
    // With swap-removal the dense list goes from A, B, C to C, B when A leaves, to C, B, A when it
    // returns, and to C, A when B leaves. Taking the first dense entry would give C; creation
    // order gives A.
    EXPECT_EQ(engine::Camera::main(), &a);
}

}  // namespace
