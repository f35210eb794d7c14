// The twenty skins: registered by path, each a rider with its light cone and a controller that is
// told its running speed, no two alike, worn by every craft once the scene has started, and running
// at that speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/BotRoster.h"
#include "content/Characters.h"
#include "match/CharacterView.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Template.h"
#include "platform/anim/Animator.h"
#include "tests/content/ContentFixture.h"

using CharactersTest = ContentFixture;

// The skins are examined two ways: instantiated directly, through a resource path or MakeTemplate,
// and as the child that each craft carries on its head in the running scene. Direct instances can
// be inspected as soon as Start has registered the game, while the tests on crafts step frames
// first, because the heads get their skins only once the scene runs. Each test calls Start itself,
// so the skins it instantiates live in that test's own engine.
TEST_F(CharactersTest, TwentyRidersEachWithALightConeAndAControllerTakingSpeed) {
    Start();
    for (int i = 0; i < Characters::kCount; ++i) {
        const std::string path = "Characters/char" + std::to_string(i);
        SCOPED_TRACE(path);
        ASSERT_TRUE(engine::Resources::Exists(path));
        engine::GameObject& skin = engine::Resources::Load(path).Instantiate();
        EXPECT_EQ(skin.name, "char" + std::to_string(i));
        engine::Transform* cone = skin.transform().Find("LightCone");
        ASSERT_NE(cone, nullptr);
        EXPECT_NE(cone->gameObject().GetComponent<engine::MeshRenderer>(), nullptr);

        // The controller hears "Speed_f" when the skin is switched on, and again each time after.
        auto* anim = skin.GetComponentInChildren<engine::anim::Animator>();
        auto* view = skin.GetComponentInChildren<CharacterView>();
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->anim.Get(), anim);
        EXPECT_GT(view->moveSpeed, 0);
        EXPECT_TRUE(anim->HasFloat("Speed_f"));
        EXPECT_FLOAT_EQ(anim->GetFloat("Speed_f"), view->moveSpeed);
        // The value is zeroed so that the last check proves something: switching the skin off and
        // on has to write moveSpeed again. Without this line the figure left from the first
        // activation would pass.
        anim->SetFloat("Speed_f", 0);
        skin.SetActive(false);
        skin.SetActive(true);
        EXPECT_FLOAT_EQ(anim->GetFloat("Speed_f"), view->moveSpeed);
    }
    // Indices run from 0, so char19 is the last skin and char20 the first path that must not
    // exist. A skin added to the set has to move this literal too.
    EXPECT_FALSE(engine::Resources::Exists("Characters/char20"));
}

TEST_F(CharactersTest, NoTwoRidersLookAlike) {
    Start();
    std::vector<const engine::Mesh*> riders;
    for (int i = 0; i < Characters::kCount; ++i) {
        engine::GameObject& skin = Characters::MakeTemplate(i).Instantiate();
        engine::Transform* rider = skin.transform().Find("Rider");
        ASSERT_NE(rider, nullptr);
        auto* look = rider->gameObject().GetComponent<engine::MeshRenderer>();
        // An assertion rather than an expectation, since the mesh is dereferenced here and again
        // in the comparison. The list holds bare pointers that own nothing, so the instances must
        // stay in the scene until the loops below are done.
        ASSERT_TRUE(look && look->mesh);
        riders.push_back(look->mesh.get());
    }
    for (size_t a = 0; a < riders.size(); ++a) {
        // Starting at a + 1 compares each pair once and never a rider with itself; twenty riders
        // make 190 pairs.
        for (size_t b = a + 1; b < riders.size(); ++b) {
            // Contents are compared, not pointers, so two separately built but identical meshes
            // are caught. Both vertex positions and colours must match to count as the same, so
            // one shape in two colourings passes.
            const bool same = riders[a]->positions == riders[b]->positions && riders[a]->colors == riders[b]->colors;
            EXPECT_FALSE(same) << "char" << a << " and char" << b << " are the same rider";
        }
    }
}

TEST_F(CharactersTest, EveryCraftWearsOneSkinUnderItsHeadOnceTheSceneHasStarted) {
    Start();
    e->Frame(kFrame);
    std::vector<PlayerView*> crafts = e->scene().FindObjectsOfType<PlayerView>(true);
    ASSERT_EQ(crafts.size(), 1u + BotRoster::kCount);
    for (PlayerView* craft : crafts) {
        SCOPED_TRACE(craft->gameObject().name);
        ASSERT_TRUE(craft->head);
        // Exactly one child: a second skin put on the same head would fail here, and GetChild(0)
        // below relies on there being one.
        ASSERT_EQ(craft->head->transform().childCount(), 1);
        engine::Transform* skin = craft->head->transform().GetChild(0);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test: "char12" gives 0, while a name with "char" further in gives npos.
        EXPECT_EQ(skin->gameObject().name.rfind("char", 0), 0u);
        EXPECT_NE(skin->Find("LightCone"), nullptr);
    }
    // A fresh install: the own craft wears the first character.
    EXPECT_EQ(Players()->selfPlayer->head->transform().GetChild(0)->gameObject().name, "char0");
}

TEST_F(CharactersTest, RidersRunPacedByTheirSpeedAndSitStillWhenItIsZero) {
    Start();
    e->Run(2, kFrame);
    std::vector<PlayerView*> crafts = e->scene().FindObjectsOfType<PlayerView>();
    ASSERT_FALSE(crafts.empty());
    for (PlayerView* craft : crafts) {
        auto* anim = craft->head->transform().GetChild(0)->gameObject().GetComponent<engine::anim::Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->GetCurrentStateName(), "Run") << craft->gameObject().name << "'s rider runs";
    }

    engine::GameObject& slow = Characters::MakeTemplate(0).Instantiate();    // moveSpeed 1.0
    engine::GameObject& fast = Characters::MakeTemplate(19).Instantiate();   // moveSpeed 1.4
    engine::Transform& rider = *slow.transform().Find("Rider");
    // Read before any further frame moves the new skin, so this is the rest position that the Idle
    // check at the end compares against.
    const engine::Vec3 seat = rider.localPosition();
    float low = seat.y, high = seat.y;
    for (int f = 0; f < 12; ++f) {   // 0.2 s: under half a stride at either pace
        e->Frame(kFrame);
        low = std::min(low, rider.localPosition().y);
        high = std::max(high, rider.localPosition().y);
    }
    EXPECT_GT(high - low, 0.03f) << "the body hops";
    auto* slowAnim = slow.GetComponent<engine::anim::Animator>();
    auto* fastAnim = fast.GetComponent<engine::anim::Animator>();
    // Both skins live through the same twelve frames, so the elapsed time cancels out and the
    // ratio of progress is the ratio of speeds, 1.4 / 1.0. The tolerance accepts 1.35 to 1.45.
    EXPECT_NEAR(fastAnim->GetNormalizedTime() / slowAnim->GetNormalizedTime(), 1.4f, 0.05f);

    slowAnim->SetFloat("Speed_f", 0);
    e->Frame(kFrame);
    EXPECT_EQ(slowAnim->GetCurrentStateName(), "Idle");
    // The match is with the seat as it was before the run: going idle has to put position, scale
    // and rotation back, not merely freeze the rider in the middle of a hop.
    EXPECT_EQ(rider.localPosition(), seat);
    EXPECT_EQ(rider.localScale(), engine::Vec3(1));
    EXPECT_NEAR(engine::math::Angle(rider.localRotation(), engine::math::Identity()), 0, 1e-3);
}
