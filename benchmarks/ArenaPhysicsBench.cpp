// One frame of an arena's physics: 9 kinematic crafts with trigger volumes circle over a field of N
// box objects (one in ten a body asleep on the ground, the rest without bodies), each craft
// running a footprint test on every collider its volume holds. The frame contains one fixed step.
//
//   ./bench --benchmark_filter=ArenaPhysics

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/app/Engine.h"
#include "platform/core/Time.h"

namespace {

/// Circles about the arena's centre, moved through its transform like a steered craft.
struct Circler : engine::Behaviour {
    float radius = 10, angle = 0, speed = 0.5f;   // metres, radians, radians per second
    void Update() override {
        angle += speed * engine::Time::deltaTime();
        transform().SetPosition({radius * std::cos(angle), 0.5f, radius * std::sin(angle)});
    }
};

/// The craft's side of a stay: the footprint test on the other collider's box.
struct Footprint : engine::Behaviour, engine::TriggerReceiver {
    engine::SphereCollider* footprint = nullptr;
    int inside = 0;
    void OnTriggerStay(engine::Collider& other) override {
        const engine::Bounds a = footprint->bounds(), b = other.bounds();
        const float dx = a.center.x - b.center.x, dz = a.center.z - b.center.z;
        if (a.size.x > b.size.x && std::sqrt(dx * dx + dz * dz) <= (a.size.x - b.size.x) * 0.5f) ++inside;
    }
};

struct Arena {
    engine::Engine e;
    explicit Arena(int n) {
        e.SetPhysics(std::make_unique<engine::BulletPhysicsWorld>());
        engine::Scene& s = e.scene();
        const int side = static_cast<int>(std::ceil(std::sqrt(double(n))));
        const float spacing = 2;   // metres: the same density whatever N
        engine::GameObject& ground = s.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().size = {side * spacing + 20, 1, side * spacing + 20};
        for (int i = 0; i < n; ++i) {
            engine::GameObject& o = s.CreateObject("Item");
            o.layer = 10;
            const float size = 0.4f + 0.1f * (i % 5);
            o.transform().SetPosition({(i % side - side / 2) * spacing, size * 0.5f, (i / side - side / 2) * spacing});
            o.AddComponent<engine::BoxCollider>().size = {size, size, size};
            if (i % 10 == 0) o.AddComponent<engine::Rigidbody>();
        }
        for (int c = 0; c < 9; ++c) {
            engine::GameObject& craft = s.CreateObject("Craft");
            craft.layer = 9;
            auto& circler = craft.AddComponent<Circler>();
            circler.angle = c * 0.7f;
            circler.radius = 4.0f + 3 * c;
            auto& volume = craft.AddComponent<engine::SphereCollider>();   // trigger and footprint in one
            volume.radius = 2.5f;
            volume.isTrigger = true;
            craft.AddComponent<engine::Rigidbody>().isKinematic = true;
            craft.AddComponent<Footprint>().footprint = &volume;
        }
        e.Run(200, 0.02f);   // 4 s: every body has settled and gone to sleep
    }
};

void BM_ArenaPhysicsFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) arena.e.Frame(0.02f);
    state.SetComplexityN(state.range(0));
    int awake = 0;
    for (engine::Rigidbody* rb : arena.e.scene().FindObjectsOfType<engine::Rigidbody>()) awake += !rb->IsSleeping() && !rb->isKinematic;
    state.counters["awakeBodies"] = awake;
}
BENCHMARK(BM_ArenaPhysicsFrame)->Arg(500)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_ArenaPhysicsStepOnly(benchmark::State& state) {
    // The physics layer alone: crafts moved, one step, the stays delivered; no other engine phase.
    Arena arena(static_cast<int>(state.range(0)));
    engine::Scene& scene = arena.e.scene();
    std::vector<Circler*> crafts = scene.FindObjectsOfType<Circler>();
    for (auto _ : state) {
        for (Circler* c : crafts) c->Update();
        arena.e.physics().Step(scene, 0.02f);
        arena.e.physics().DeliverTriggers(scene);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ArenaPhysicsStepOnly)->Arg(500)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_ArenaPhysicsTeardown(benchmark::State& state) {
    // Every object destroyed at once, as a scene reload does: each collider leaves the world.
    for (auto _ : state) {
        auto arena = std::make_unique<Arena>(static_cast<int>(state.range(0)));
        for (engine::GameObject* o : arena->e.scene().AllObjects()) arena->e.scene().Destroy(*o);
        const auto start = std::chrono::steady_clock::now();
        arena->e.Frame(0.02f);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_ArenaPhysicsTeardown)->Arg(2000)->Arg(32000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
