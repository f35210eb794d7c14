#include "tests/platform/physics/PhysicsFixture.h"

#include <functional>

#include "platform/core/Log.h"

using engine::Vec3;

namespace {

class TriggerTest : public PhysicsFixture {};

TEST_F(TriggerTest, EveryColliderInsideGetsAStayAtEveryStep) {
    TriggerProbe& zone = Zone("Zone", {0, 0, 0}, 2);
    zone.gameObject().AddComponent<engine::BoxCollider>();   // its own footprint: never its own pair
    Box("Static", {1, 0, 0});
    engine::BoxCollider& held = Box("Body", {0, 0, -1});
    held.gameObject().AddComponent<engine::Rigidbody>().useGravity = false;
    Sphere("OtherZone", {0, 2.5f, 0}, 1).isTrigger = true;   // trigger meets trigger
    Box("Outside", {3, 0, 0});
    Box("AabbOnly", {1.8f, 1.8f, 0}, {0.2f, 0.2f, 0.2f});    // in the sphere's box, not in the sphere

    Steps(5);
    EXPECT_EQ(zone.Count("stay:Static"), 5);
    EXPECT_EQ(zone.Count("stay:Body"), 5);
    EXPECT_EQ(zone.Count("stay:OtherZone"), 5);
    EXPECT_EQ(zone.Count("stay:Zone"), 0);
    EXPECT_EQ(zone.Count("stay:Outside"), 0);
    EXPECT_EQ(zone.Count("stay:AabbOnly"), 0);
    EXPECT_EQ(zone.log.size(), 15u);
    // Stays come in the order the colliders joined the world, the same at every step.
    EXPECT_EQ(std::vector<std::string>(zone.log.begin(), zone.log.begin() + 3),
              (std::vector<std::string>{"stay:Static", "stay:Body", "stay:OtherZone"}));
}

TEST_F(TriggerTest, ShapesOverlapExactlyNotByTheirBoxes) {
    // A box turned 45 degrees about y: its world box is wider than the box itself.
    TriggerProbe& probe = Object("Turned", {0, 0, 0}).AddComponent<TriggerProbe>();
    auto& turned = probe.gameObject().AddComponent<engine::BoxCollider>();
    turned.size = {2, 2, 2};
    turned.isTrigger = true;
    probe.transform().SetEulerAngles({0, 45, 0});
    struct Case {
        const char* name;
        Vec3 at;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"NearCorner", {1.2f, 0, 0}, true},        // the corner reaches x = 1.414
        {"PastCorner", {1.35f, 0, 1.0f}, false},   // inside the world box (|x|, |z| < 1.414), outside the box
        {"Contained", {0, 0, 0}, true},            // wholly inside: no surface crossing
        {"Above", {0, 1.2f, 0}, false},
    };
    for (const Case& c : cases) Box(c.name, c.at, {0.1f, 0.1f, 0.1f});
    Steps(1);
    for (const Case& c : cases) EXPECT_EQ(probe.Count(std::string("stay:") + c.name), c.inside ? 1 : 0) << c.name;
}

TEST_F(TriggerTest, BoxesMeetingEdgeAgainstEdgeAreToldApartExactly) {
    // A cube turned 45 degrees about z has its top edge along z at y = 0.707; a cube turned 45
    // degrees about x above it has its bottom edge along x. Only the axis across both edges (y)
    // can separate them: no face of either box does.
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* name;
        float y;
        bool inside;
    };
    const std::vector<Case> cases = {{"Apart", 2 * h + 0.03f, false}, {"Crossing", 2 * h - 0.03f, true}};
    float x = 0;
    for (const Case& c : cases) {
        TriggerProbe& probe = Object("Lower", {x, 0, 0}).AddComponent<TriggerProbe>();
        probe.transform().SetEulerAngles({0, 0, 45});
        probe.gameObject().AddComponent<engine::BoxCollider>().isTrigger = true;
        engine::BoxCollider& upper = Box(c.name, {x, c.y, 0});
        upper.transform().SetEulerAngles({45, 0, 0});
        Steps(1);
        EXPECT_EQ(probe.Count(std::string("stay:") + c.name), c.inside ? 1 : 0) << c.name;
        x += 10;
    }
}

TEST_F(TriggerTest, AMovingTriggerMeetsWhatItPassesOver) {
    TriggerProbe& craft = Zone("Craft", {-6, 0, 0}, 1);
    for (int i = 0; i < 5; ++i) Box("Item" + std::to_string(i), {-4.0f + 2 * i, 0, 0}, {0.2f, 0.2f, 0.2f});
    // 4 m/s along x for 3 s, moved through the transform in Update like a steered craft.
    for (int frame = 0; frame < 150; ++frame) {
        craft.transform().SetPosition(craft.transform().position() + Vec3(4 * kStep, 0, 0));
        Steps(1);
    }
    for (int i = 0; i < 5; ++i) {
        const std::string item = "Item" + std::to_string(i);
        // Within 1.1 m of the item for 2.2 m of travel: 27 or 28 steps of 0.08 m.
        EXPECT_NEAR(craft.Count("stay:" + item), 27, 1) << item;
        EXPECT_EQ(craft.Count("leave:" + item), 1) << item;
    }
}

TEST_F(TriggerTest, AColliderMovedByGameCodeIsMetAllAlongAndSettlesBackWhenItStops) {
    // A car on a path: a solid collider without a body, moved through its transform, across two
    // zones standing still. The world keeps what moves apart from the field at rest and puts it
    // back once it has stood still for a while; the stays must not notice either move.
    TriggerProbe& first = Zone("First", {0, 0, 0}, 1);
    TriggerProbe& second = Zone("Second", {4, 0, 0}, 1);
    engine::BoxCollider& car = Box("Car", {-2, 0, 0}, {0.4f, 0.4f, 0.4f});
    Box("Parked", {0.5f, 0, 0.5f}, {0.2f, 0.2f, 0.2f});   // at rest in the first zone throughout
    Steps(2);
    ASSERT_EQ(world->movingColliderCount(), 0u);
    for (int frame = 0; frame < 100; ++frame) {   // 8 m at 4 m/s, moved before each step
        car.transform().SetPosition(car.transform().position() + Vec3(4 * kStep, 0, 0));
        Steps(1);
    }
    EXPECT_EQ(world->movingColliderCount(), 1u);
    // Within 1.2 m of each centre for 2.4 m of travel: 30 steps of 0.08 m, give or take one.
    EXPECT_NEAR(first.Count("stay:Car"), 30, 1);
    EXPECT_NEAR(second.Count("stay:Car"), 30, 1);
    EXPECT_EQ(first.Count("leave:Car"), 1);
    EXPECT_EQ(second.Count("leave:Car"), 1);

    // Parked in the second zone: once it has rested it is back with the field, still met.
    car.transform().SetPosition({4.5f, 0, 0});
    Steps(1);
    const int before = second.Count("stay:Car");
    Steps(engine::BulletPhysicsWorld::kRestSteps + 10);
    EXPECT_EQ(world->movingColliderCount(), 0u);
    EXPECT_EQ(second.Count("stay:Car"), before + engine::BulletPhysicsWorld::kRestSteps + 10);
    EXPECT_EQ(second.Count("leave:Car"), 1);
    EXPECT_EQ(first.Count("stay:Parked"), 2 + 100 + 1 + engine::BulletPhysicsWorld::kRestSteps + 10);
    // Back at rest, the whole of it is found: a zone that reaches only its far side meets it.
    second.transform().SetPosition({5.6f, 0, 0});
    Steps(1);
    EXPECT_EQ(second.Count("leave:Car"), 1) << "the far side, 4.7, is within 1 of 5.6";
}

TEST_F(TriggerTest, AScaledTriggerReachesAsFarAsItsScaledRadius) {
    TriggerProbe& zone = Zone("Zone", {0, 0, 0}, 0.5f);
    Box("Item", {1.8f, 0, 0}, {0.1f, 0.1f, 0.1f});
    Steps(1);
    EXPECT_EQ(zone.Count("stay:Item"), 0);
    zone.transform().SetLocalScale(Vec3(4));   // grown: radius 2
    Steps(2);
    EXPECT_EQ(zone.Count("stay:Item"), 2);
    zone.transform().SetLocalScale(Vec3(1));
    Steps(2);
    EXPECT_EQ(zone.log, (std::vector<std::string>{"stay:Item", "stay:Item", "leave:Item"}));
}

/// One way of ending a pair, and whether the leave reaches the zone's probe.
struct EndCase {
    const char* what;
    std::function<void(engine::Scene&, engine::Collider& zone, engine::Collider& item)> end;
};

TEST_F(TriggerTest, APairEndsWithOneLeaveHoweverItEnds) {
    const std::vector<EndCase> cases = {
        {"the item moves away", [](engine::Scene&, engine::Collider&, engine::Collider& item) {
             item.transform().SetPosition({10, 0, 0});
         }},
        {"the item's collider is disabled", [](engine::Scene&, engine::Collider&, engine::Collider& item) { item.SetEnabled(false); }},
        {"the item is deactivated", [](engine::Scene&, engine::Collider&, engine::Collider& item) { item.gameObject().SetActive(false); }},
        {"the item is destroyed", [](engine::Scene& s, engine::Collider&, engine::Collider& item) { s.Destroy(item.gameObject()); }},
        {"the item's collider is destroyed", [](engine::Scene& s, engine::Collider&, engine::Collider& item) { s.Destroy(item); }},
        {"the item turns into a trigger", [](engine::Scene&, engine::Collider&, engine::Collider& item) {
             item.isTrigger = true;   // still a pair: trigger meets trigger
         }},
        {"the zone's collider is disabled", [](engine::Scene&, engine::Collider& zone, engine::Collider&) { zone.SetEnabled(false); }},
        {"the zone stops being a trigger", [](engine::Scene&, engine::Collider& zone, engine::Collider&) { zone.isTrigger = false; }},
        {"the zone's collider is destroyed", [](engine::Scene& s, engine::Collider& zone, engine::Collider&) { s.Destroy(zone); }},
    };
    float x = 0;
    struct Live {
        TriggerProbe* probe;
        engine::Collider* zone;
        engine::Collider* item;
    };
    std::vector<Live> live;
    for (size_t i = 0; i < cases.size(); ++i, x += 20) {
        TriggerProbe& probe = Zone("Zone", {x, 0, 0}, 1);
        engine::BoxCollider& item = Box("Item", {x + 0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
        live.push_back({&probe, probe.GetComponent<engine::Collider>(), &item});
    }
    Steps(3);
    for (size_t i = 0; i < cases.size(); ++i) cases[i].end(scene(), *live[i].zone, *live[i].item);   // between frames
    Steps(5);
    for (size_t i = 0; i < cases.size(); ++i) {
        const TriggerProbe& p = *live[i].probe;
        const bool stillPaired = std::string(cases[i].what) == "the item turns into a trigger";
        EXPECT_EQ(p.Count("stay:Item"), stillPaired ? 8 : 3) << cases[i].what;
        EXPECT_EQ(p.Count("leave:Item"), stillPaired ? 0 : 1) << cases[i].what;
        if (!stillPaired) {
            EXPECT_EQ(p.log.back(), "leave:Item") << cases[i].what;
        }
    }
}

TEST_F(TriggerTest, DeactivatingTheTriggersObjectSilencesItAndReactivatingResumesTheStays) {
    TriggerProbe& zone = Zone("Zone", {0, 0, 0}, 1);
    Box("Item", {0, 0, 0});
    Steps(2);
    zone.gameObject().SetActive(false);
    Steps(3);
    EXPECT_EQ(zone.log, (std::vector<std::string>{"stay:Item", "stay:Item"})) << "an inactive object gets no callbacks";
    zone.gameObject().SetActive(true);
    Steps(2);
    EXPECT_EQ(zone.Count("stay:Item"), 4);
}

TEST_F(TriggerTest, ADestroyedColliderStopsBeingReportedAtOnce) {
    // Two zones hold one item; the first destroys it from its stay. The second, delivered after it
    // in the same step, must not see the item again: it gets the leave instead.
    TriggerProbe& first = Zone("First", {0, 0, 0}, 1);
    TriggerProbe& second = Zone("Second", {2.1f, 0, 0}, 1);   // the zones themselves do not meet
    Box("Item", {1.05f, 0, 0}, {0.2f, 0.2f, 0.2f});
    Steps(2);
    first.onStay = [this](engine::Collider& other) { scene().Destroy(other.gameObject()); };
    Steps(1);
    EXPECT_EQ(first.log, (std::vector<std::string>{"stay:Item", "stay:Item", "stay:Item", "leave:Item"}));
    EXPECT_EQ(second.log, (std::vector<std::string>{"stay:Item", "stay:Item", "leave:Item"}));
    Steps(2);
    EXPECT_EQ(second.log.size(), 3u);
}

TEST_F(TriggerTest, CallbacksMayChangeTheWorldWhileTriggersAreDelivered) {
    // A zone that swallows what it touches: deactivates it, and spawns a new item next to itself
    // (which is met from the next step on).
    TriggerProbe& zone = Zone("Zone", {0, 0, 0}, 1);
    Box("Item", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    int spawned = 0;
    zone.onStay = [&](engine::Collider& other) {
        other.gameObject().SetActive(false);
        if (spawned < 3) {
            Box("Item", {0.1f * ++spawned, 0, 0}, {0.2f, 0.2f, 0.2f});
        }
    };
    for (int i = 0; i < 4; ++i) {
        const size_t before = zone.log.size();
        Steps(1);
        // The leave of a pair a stay ended arrives in the same delivery.
        EXPECT_EQ(std::vector<std::string>(zone.log.begin() + before, zone.log.end()),
                  (std::vector<std::string>{"stay:Item", "leave:Item"}))
            << "step " << i;
    }
    Steps(2);
    EXPECT_EQ(zone.log.size(), 8u);
}

// The receivers on a trigger's object are its TriggerReceivers as they come and go: one added
// from inside a stay hears from the next step on, one destroyed is never called again.
TEST_F(TriggerTest, ReceiversAreFoundAgainWhenTheObjectsBehavioursChange) {
    TriggerProbe& zone = Zone("Zone", {0, 0, 0}, 1);
    Box("Item", {0, 0, 0});
    TriggerProbe* late = nullptr;
    zone.onStay = [&](engine::Collider&) {
        if (!late) late = &zone.gameObject().AddComponent<TriggerProbe>();
    };
    Steps(1);
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->log.empty()) << "added while the step's stays were delivered";
    Steps(1);
    EXPECT_EQ(late->log, (std::vector<std::string>{"stay:Item"}));
    scene().Destroy(*late);
    zone.gameObject().AddComponent<engine::BoxCollider>();   // no receiver: heard by nobody, calls nobody
    Steps(2);
    EXPECT_EQ(zone.Count("stay:Item"), 4);
}

TEST_F(TriggerTest, LayerMatrixDecidesWhichPairsExistAndMayChangeAtRunTime) {
    TriggerProbe& craft = Zone("Craft", {0, 0, 0}, 2, 9);
    Box("OnTen", {0.5f, 0, 0}, {1, 1, 1}, 10);
    Box("OnEleven", {-0.5f, 0, 0}, {1, 1, 1}, 11);
    engine::Physics::IgnoreLayerCollision(9, 10);
    Steps(2);
    EXPECT_EQ(craft.Count("stay:OnTen"), 0);
    EXPECT_EQ(craft.Count("stay:OnEleven"), 2);
    engine::Physics::IgnoreLayerCollision(9, 10, false);
    Steps(2);
    EXPECT_EQ(craft.Count("stay:OnTen"), 2);
    // Moving the object to an ignored layer ends its pair.
    engine::Physics::IgnoreLayerCollision(9, 12);
    scene().Find("OnEleven")->layer = 12;
    Steps(2);
    EXPECT_EQ(craft.Count("stay:OnEleven"), 4) << "none since the move";
    EXPECT_EQ(craft.Count("leave:OnEleven"), 1);
}

TEST_F(TriggerTest, AChangeToAColliderAtRestCountsFromTheNextStep) {
    // Each case: a zone and a box side by side, apart, at rest for a few steps; then one change
    // brings them together. The world hears of changes instead of looking at what stands still,
    // so every road a change can take must reach it.
    struct Case {
        const char* what;
        std::function<void(TriggerProbe& zone, engine::BoxCollider& box)> change;
    };
    const std::vector<Case> cases = {
        {"the box moves", [](TriggerProbe&, engine::BoxCollider& box) { box.transform().SetPosition(box.transform().position() - Vec3(1, 0, 0)); }},
        {"the box grows", [](TriggerProbe&, engine::BoxCollider& box) { box.size = {3, 1, 1}; }},
        {"the box's centre moves", [](TriggerProbe&, engine::BoxCollider& box) { box.center = {-1, 0, 0}; }},
        {"the box's object turns", [](TriggerProbe&, engine::BoxCollider& box) {
             box.size = {0.2f, 0.2f, 3.2f};   // reaches the zone only along x
             box.transform().SetEulerAngles({0, 90, 0});
         }},
        {"the box's parent moves", [](TriggerProbe&, engine::BoxCollider& box) {
             engine::Transform* parent = box.transform().parent();
             parent->SetPosition(parent->position() - Vec3(1, 0, 0));
         }},
        {"the zone grows", [](TriggerProbe& zone, engine::BoxCollider&) {
             zone.GetComponent<engine::SphereCollider>()->radius = 2.5f;
         }},
        {"the zone's object grows", [](TriggerProbe& zone, engine::BoxCollider&) { zone.transform().SetLocalScale(Vec3(2.5f)); }},
    };
    std::vector<std::pair<TriggerProbe*, engine::BoxCollider*>> placed;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Vec3 at(0, 0, 10.0f * static_cast<float>(i));
        TriggerProbe& zone = Zone(std::string("Zone") + cases[i].what, at, 1);
        engine::GameObject& holder = Object("Holder", at + Vec3(2.1f, 0, 0));
        engine::GameObject& item = scene().CreateObject("Item", &holder.transform());
        auto& box = item.AddComponent<engine::BoxCollider>();
        box.size = {0.2f, 0.2f, 0.2f};
        placed.emplace_back(&zone, &box);
    }
    Steps(3);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(placed[i].first->Count("stay:Item"), 0) << cases[i].what;
        cases[i].change(*placed[i].first, *placed[i].second);
    }
    Steps(1);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(placed[i].first->Count("stay:Item"), 1) << cases[i].what;
}

TEST_F(TriggerTest, ASceneReloadWithManyCollidersEndsEveryPairSafely) {
    engine::Scene::RegisterScene(0, [](engine::Scene& s) {
        for (int i = 0; i < 300; ++i) {
            engine::GameObject& o = s.CreateObject("Item");
            o.transform().SetPosition({float(i % 20), 0, float(i / 20)});
            o.AddComponent<engine::BoxCollider>();
            if (i % 7 == 0) o.AddComponent<engine::Rigidbody>().useGravity = false;
        }
        engine::GameObject& craft = s.CreateObject("Craft");
        craft.transform().SetPosition({5, 0, 5});
        auto& zone = craft.AddComponent<engine::SphereCollider>();
        zone.radius = 3;
        zone.isTrigger = true;
        craft.AddComponent<TriggerProbe>();
    });
    ASSERT_TRUE(scene().LoadSceneNow(0));
    Steps(3);
    ASSERT_GT(world->triggerPairCount(), 10u);
    const size_t colliders = world->colliderCount();
    ASSERT_TRUE(scene().LoadScene(0));
    Steps(3);
    EXPECT_EQ(world->colliderCount(), colliders);
    EXPECT_GT(world->triggerPairCount(), 10u);
    engine::Scene::ClearRegisteredScenes();
}

}  // namespace
