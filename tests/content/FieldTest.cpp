// The play field: every size tier furnished, each thing sized so that the footprint test lets in
// exactly the crafts that the bots' tier rule sends after it, and the bookkeeping the returns and
// the bots rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/BotRoster.h"
#include "content/CityBlock.h"
#include "content/Difficulty.h"
#include "content/FieldObjects.h"
#include "match/ItemController.h"
#include "match/LAYERS.h"
#include "match/PathTrack.h"
#include "match/PlayField.h"
#include "match/PlayerView.h"
#include "match/RespawnableItem.h"
#include "match/SuckItemView.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/content/ContentFixture.h"

namespace {

/// A craft's scales over its growth steps: 1, 2.1, 3.2, … (the default step of 1.1).
float ScaleAfter(int steps) { return 1.0f + 1.1f * static_cast<float>(steps); }

/// The bots take tier k above these scales (tier 1 always).
const float kTierAbove[] = {-1, 1.0f, 1.6f, 2.1f, 3.1f, 4.1f};

/// The first growth scale at which a bot takes tier `tier`, and the last at which it does not (0: none).
void TierScales(int tier, float& admitted, float& refused) {
    refused = 0;
    int steps = 0;
    while (!(ScaleAfter(steps) > kTierAbove[tier - 1])) refused = ScaleAfter(steps++);
    admitted = ScaleAfter(steps);
}

}  // namespace

class FieldTest : public ContentFixture {
protected:
    void SetUp() override {
        Start();
        e->Frame(kFrame);
        items = Controller::self->itemController.Get();
        ASSERT_NE(items, nullptr);
    }

    /// A probe footprint (the crafts' sphere) of `scale`, centred over `thing` on the ground.
    bool Fits(const engine::Collider& thing, float scale) {
        probe->transform().SetPosition({thing.bounds().center.x, 0, thing.bounds().center.z});
        probe->transform().SetLocalScale(engine::Vec3(scale));
        return PlayerView::IsOverlapped(*probeSphere, thing);
    }

    void MakeProbe() {
        probe = &e->scene().CreateObject("Probe");
        probeSphere = &probe->AddComponent<engine::SphereCollider>();
        probeSphere->radius = FieldObjects::kCraftRadius;
        probeSphere->isTrigger = true;
    }

    std::vector<std::vector<engine::Ref<engine::GameObject>>*> Tiers() {
        return {&items->items1, &items->items2, &items->items3, &items->items4, &items->items5, &items->items6};
    }

    ItemController* items = nullptr;
    engine::GameObject* probe = nullptr;
    engine::SphereCollider* probeSphere = nullptr;
};

TEST_F(FieldTest, EveryTierIsFurnishedWithThingsOnlyTheCraftsItIsOfferedToCanSwallow) {
    MakeProbe();
    int tier = 0;
    for (auto* list : Tiers()) {
        ++tier;
        float admitted = 0, refused = 0;
        TierScales(tier, admitted, refused);
        SCOPED_TRACE("tier " + std::to_string(tier) + " (taken from scale " + std::to_string(admitted) + ")");
        EXPECT_GE(list->size(), 4u);
        for (const auto& ref : *list) {
            ASSERT_TRUE(ref);
            const engine::Collider* box = ref->GetComponent<engine::Collider>();
            ASSERT_NE(box, nullptr) << ref->name;
            EXPECT_EQ(FieldObjects::Get(ref->name).tier, tier) << ref->name;
            EXPECT_TRUE(Fits(*box, admitted)) << ref->name << " does not fit a craft of scale " << admitted;
            if (refused > 0) {
                EXPECT_FALSE(Fits(*box, refused)) << ref->name << " fits a craft of scale " << refused;
            }
        }
    }
}

TEST(FieldObjectsTable, KeepsTheTierRuleWithRoomToAimAndPaysMoreForEachBiggerTier) {
    int tier = 0;
    int bestBelow = 0, bestHere = 0;   // the best pay of the tiers below and of this one
    for (const FieldObjects::Kind& k : FieldObjects::Kinds()) {
        SCOPED_TRACE(k.name);
        ASSERT_GE(k.tier, tier) << "kinds are listed smallest tier first";
        if (k.tier > tier) {
            tier = k.tier;
            bestBelow = std::max(bestBelow, bestHere);
        }
        float admitted = 0, refused = 0;
        TierScales(k.tier, admitted, refused);
        // Centred, a craft takes anything narrower; one passing a little off-centre needs room.
        EXPECT_LE(k.span(), FieldObjects::FootprintAt(admitted) - 0.5f);
        if (refused > 0) {
            EXPECT_GE(k.span(), FieldObjects::FootprintAt(refused));
        }
        EXPECT_GT(k.suckPoint, bestBelow);
        bestHere = std::max(bestHere, k.suckPoint);
    }
    EXPECT_EQ(tier, 6);
    EXPECT_EQ(FieldObjects::Get("Sheep").swallowSound, SwallowSound::Sheep);
    EXPECT_EQ(FieldObjects::Get("Man").swallowSound, SwallowSound::MaleScream);
    EXPECT_EQ(FieldObjects::Get("Woman").swallowSound, SwallowSound::FemaleScream);
}

TEST_F(FieldTest, EveryThingIsListedOnceAndEveryReturningThingIsKnownToTheReturns) {
    std::set<const engine::GameObject*> listed;
    for (auto* list : Tiers()) {
        for (const auto& ref : *list) EXPECT_TRUE(listed.insert(ref.Get()).second) << ref->name << " listed twice";
    }
    std::set<const RespawnableItem*> returns;
    for (const auto& r : items->respawnableItems) returns.insert(r.Get());

    int travellers = 0;
    for (SuckItemView* worth : e->scene().FindObjectsOfType<SuckItemView>(true)) {
        engine::GameObject& o = worth->gameObject();
        if (o.layer == LAYERS::PLATFORM_LAYER) continue;   // a craft
        SCOPED_TRACE(o.name);
        EXPECT_EQ(o.layer, LAYERS::RUBY_LAYER);
        EXPECT_TRUE(listed.count(&o));
        const FieldObjects::Kind& kind = FieldObjects::Get(o.name);
        EXPECT_EQ(worth->suckPoint, kind.suckPoint);
        auto* back = o.GetComponent<RespawnableItem>();
        EXPECT_EQ(back != nullptr, kind.returns());
        if (back) {
            EXPECT_TRUE(returns.count(back));
            EXPECT_EQ(back->isItem1, kind.tier == 1);
        }
        if (auto* path = o.GetComponent<PathTrack>()) {
            ++travellers;
            EXPECT_GE(path->waypoints.size(), 2u);
            EXPECT_GT(path->speed, 0);
        }
    }
    EXPECT_GE(travellers, 12);   // walkers and traffic
}

TEST(CityBlockLayout, FieldsAreGridsOfBlocksCentredOnTheOrigin) {
    struct Case {
        int blocks;
        float highX, highZ;
    };
    const Case cases[] = {{1, 50, 50}, {4, 100, 100}, {9, 150, 150}, {16, 200, 200}, {5, 150, 100}, {0, 50, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.blocks) + " blocks");
        engine::Vec3 low, high;
        CityBlock::Extent(c.blocks, low, high);
        EXPECT_EQ(low, -high);
        EXPECT_FLOAT_EQ(high.x, c.highX);
        EXPECT_FLOAT_EQ(high.z, c.highZ);
        const int n = std::max(c.blocks, 1);
        std::set<std::pair<float, float>> centres;
        for (int i = 0; i < n; ++i) {
            const engine::Vec3 at = CityBlock::BlockCentre(i, c.blocks);
            EXPECT_TRUE(centres.insert({at.x, at.z}).second) << "two blocks on " << at.x << ", " << at.z;
            // Every block lies wholly inside the rectangle, edge to edge with its neighbours.
            EXPECT_LE(std::abs(at.x) + CityBlock::kBlockSize / 2, high.x + 1e-3f);
            EXPECT_LE(std::abs(at.z) + CityBlock::kBlockSize / 2, high.z + 1e-3f);
        }
    }
    // The shipped field has a block on the origin, so the own craft's return point lies on its avenue.
    EXPECT_EQ(CityBlock::BlockCentre(CityBlock::CentreBlock(CityBlock::kShippedBlocks), CityBlock::kShippedBlocks),
              engine::Vec3(0));
}

TEST(CityBlockLayout, EachSeedPlacesAndTurnsTheBlocksItsOwnWay) {
    constexpr int kBlocks = CityBlock::kShippedBlocks;
    std::set<std::vector<int>> seen;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Engine e;   // the generator is the engine's
        engine::Random::Seed(seed);
        const CityBlock::Layout layout = CityBlock::DrawLayout(kBlocks);
        engine::Random::Seed(seed);
        const CityBlock::Layout again = CityBlock::DrawLayout(kBlocks);
        EXPECT_EQ(layout.variants, again.variants) << "the same seed, the same city";
        EXPECT_EQ(layout.turns, again.turns);

        std::vector<int> sorted = layout.variants;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < kBlocks; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i) << "every variant stands once";
        ASSERT_EQ(layout.turns.size(), static_cast<size_t>(kBlocks));
        EXPECT_EQ(layout.turns[static_cast<size_t>(CityBlock::CentreBlock(kBlocks))], 0) << "the start's block keeps its plan";
        for (size_t i = 0; i < layout.turns.size(); ++i) {
            EXPECT_GE(layout.turns[i], 0);
            EXPECT_LE(layout.turns[i], 3);
            if (i > 0) {
                EXPECT_NE(layout.turns[i], layout.turns[i - 1]) << "neighbours in the list turned alike";
            }
        }
        std::vector<int> key = layout.variants;
        key.insert(key.end(), layout.turns.begin(), layout.turns.end());
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), 8u) << "seeds share a city";
}

TEST_F(FieldTest, EveryAbsorbableThingIsOnTheFieldAndNothingBeyondItCanBeSwallowedOrTouched) {
    engine::Vec3 low, high;
    CityBlock::Extent(CityBlock::kShippedBlocks, low, high);
    ASSERT_EQ(low, -high);
    ASSERT_TRUE(PlayField::IsBounded());
    EXPECT_FLOAT_EQ(PlayField::halfSize().x, high.x);
    EXPECT_FLOAT_EQ(PlayField::halfSize().y, high.z);
    int beyond = 0;
    for (engine::GameObject* o : e->scene().AllObjects()) {
        if (o->transform().parent()) continue;   // parts go with their root
        const engine::Vec3 p = o->transform().position();
        if (o->GetComponent<SuckItemView>()) {
            EXPECT_TRUE(PlayField::Contains(p)) << o->name << " at " << p.x << ", " << p.z << " lies off the field";
        }
        auto* look = o->GetComponent<engine::MeshRenderer>();
        if (!look || !look->mesh) continue;
        // The field's meshes are squares or small things, so turns do not change how far they reach.
        engine::Vec3 centre, size;
        look->mesh->Bounds(centre, size);
        centre += p;
        const bool reachesOut = std::abs(centre.x) + size.x / 2 > high.x + 1 || std::abs(centre.z) + size.z / 2 > high.z + 1;
        if (!reachesOut) continue;
        ++beyond;
        SCOPED_TRACE(o->name);
        EXPECT_NE(o->layer, LAYERS::RUBY_LAYER);
        EXPECT_EQ(o->GetComponent<SuckItemView>(), nullptr);
        EXPECT_EQ(o->GetComponent<engine::Collider>(), nullptr);
        EXPECT_FALSE(look->castShadow);
    }
    // The quay, the harbour, the land and the skyline: a world to the horizon in a few meshes.
    EXPECT_GE(beyond, 4);
    EXPECT_LE(beyond, 10);
}

TEST_F(FieldTest, AFreshInstallsCrowdStandsRoundTheStartAndNoneOfItIsTakenWhileTheMenuShows) {
    ASSERT_EQ(GameContent::Report().difficulty, 0) << "fresh settings: a fresh install's level";
    // Small things within reach of the start: the added people and what every level has there.
    const auto nearTheStart = [](const ItemController& field) {
        const engine::Vec3 start = BotRoster::kPlayerStart;
        int near = 0;
        for (const auto& ref : field.items1) {
            const engine::Vec3 p = ref->transform().position();
            near += std::hypot(p.x - start.x, p.z - start.z) < 25;
        }
        return near;
    };
    const int gentle = nearTheStart(*items);
    // The menu shows over the craft at its start for as long as the player likes.
    for (int frame = 0; frame < 120; ++frame) e->Frame(kFrame);
    ASSERT_NE(Players(), nullptr);
    ASSERT_TRUE(Players()->selfPlayer);
    EXPECT_EQ(Players()->selfPlayer->score, 0) << "something under the starting footprint was swallowed";

    Start(7, CityBlock::kShippedBlocks, {}, [] { Difficulty::SetOverride(Difficulty::kTop); });
    e->Frame(kFrame);
    EXPECT_EQ(gentle - nearTheStart(*Controller::self->itemController), CityBlock::kMostStartCrowd)
        << "every added person stands within reach of the start";
}
