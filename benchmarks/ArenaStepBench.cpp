// One frame of a match arena: 9 crafts circling over a grid of N field objects. The frame holds one
// fixed step — the trigger stays, every craft's footprint test on what its volume holds, the pulls
// of what fits — then every craft's walk over its itemList, the returns of swallowed objects and
// the path followers.
//
// points_per_frame is what the crafts swallowed per timed frame: the same arena run in another
// engine (benchmarks/peer/) has done the same work only when it swallows as much.
//
//   ./bench --benchmark_filter=ArenaStep

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "match/Controller.h"
#include "match/GameplayController.h"
#include "match/ItemController.h"
#include "match/LAYERS.h"
#include "match/PathTrack.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "match/RespawnableItem.h"
#include "match/SuckItemView.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

/// Drives a craft round a circle through its transform, as steering does.
struct Circling : engine::Behaviour {
    engine::Vec3 centre{0, 0, 0};
    float radius = 10, angle = 0, speed = 0.4f;   // metres, radians, radians per second
    void Update() override {
        angle += speed * engine::Time::deltaTime();
        transform().SetPosition(centre + engine::Vec3(radius * std::cos(angle), 0, radius * std::sin(angle)));
    }
};

struct StepArena {
    engine::Engine e;
    std::vector<engine::Ref<PlayerView>> crafts;

    explicit StepArena(int n) {
        engine::Log::SetEcho(false);
        e.SetPhysics(std::make_unique<engine::BulletPhysicsWorld>());
        engine::Scene& s = e.scene();

        engine::GameObject& root = s.CreateObject("Controller");
        auto& controller = root.AddComponent<Controller>();
        auto& players = root.AddComponent<PlayerController>();
        auto& items = root.AddComponent<ItemController>();
        controller.playerController = &players;
        controller.itemController = &items;
        controller.gameplayController = &root.AddComponent<GameplayController>();

        // The field: one object every 2 m whatever N, five sizes, all returning after 2 s; one in
        // fifty drives up and down a short path.
        const int side = static_cast<int>(std::ceil(std::sqrt(double(n))));
        const float spacing = 2;
        std::vector<engine::Ref<engine::GameObject>>* tiers[] = {&items.items1, &items.items2, &items.items3,
                                                                 &items.items4, &items.items5};
        for (int i = 0; i < n; ++i) {
            engine::GameObject& o = s.CreateObject("Item");
            o.layer = LAYERS::RUBY_LAYER;
            const int tier = i % 5;
            const float size = 0.4f + 0.1f * tier;
            const engine::Vec3 at((i % side - side / 2) * spacing, size * 0.5f, (i / side - side / 2) * spacing);
            o.transform().SetPosition(at);
            o.AddComponent<engine::BoxCollider>().size = engine::Vec3(size);
            o.AddComponent<SuckItemView>().suckPoint = 1 + tier;
            auto& back = o.AddComponent<RespawnableItem>();
            back.isItem1 = tier == 0;
            items.respawnableItems.emplace_back(&back);
            tiers[tier]->emplace_back(&o);
            if (i % 50 == 0) {
                auto& path = o.AddComponent<PathTrack>();
                for (float dz : {0.0f, 1.0f}) {
                    engine::GameObject& w = s.CreateObject("Waypoint");
                    w.transform().SetPosition(at + engine::Vec3(0, 0, dz));
                    path.waypoints.emplace_back(&w);
                }
            }
        }

        // Nine crafts of one size (so none swallows another) on circles of one size spread over the
        // field: the same sweep, and so the same swallows a frame, whatever N.
        const float extent = side * spacing * 0.5f;
        for (int c = 0; c < 9; ++c) {
            engine::GameObject& craft = s.CreateObject("Craft");
            craft.layer = LAYERS::PLATFORM_LAYER;
            craft.transform().SetLocalScale(engine::Vec3(2.5f));
            engine::GameObject& head = s.CreateObject("Head", &craft.transform());
            head.transform().SetLocalPosition({0, 1, 0});
            auto& view = craft.AddComponent<PlayerView>();
            crafts.push_back(&view);
            view.zoomAmount = 0;   // no growth: the arena stays alike from frame to frame
            view.head = &head;
            craft.AddComponent<SuckItemView>();
            auto& footprint = craft.AddComponent<engine::SphereCollider>();
            footprint.isTrigger = true;
            view.sphereCollider = &footprint;
            craft.AddComponent<engine::Rigidbody>().isKinematic = true;
            auto& circling = craft.AddComponent<Circling>();
            circling.centre = {((c % 3) - 1) * extent * 0.6f, 0, ((c / 3) - 1) * extent * 0.6f};
            circling.radius = 6;
            circling.angle = c * 0.7f;
        }
        e.Run(300, 0.02f);   // 6 s: pulls and returns in their steady cycle
    }

    /// Every point the crafts have swallowed so far.
    long points() const {
        long sum = 0;
        for (const engine::Ref<PlayerView>& craft : crafts) sum += craft ? craft->score : 0;
        return sum;
    }
};

void BM_ArenaStep(benchmark::State& state) {
    StepArena arena(static_cast<int>(state.range(0)));
    const long before = arena.points();
    for (auto _ : state) arena.e.Frame(0.02f);
    // What the timed frames swallowed: a peer running the same arena must match it to have done
    // the same work.
    state.counters["points_per_frame"] = double(arena.points() - before) / double(state.iterations());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ArenaStep)->Arg(500)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
