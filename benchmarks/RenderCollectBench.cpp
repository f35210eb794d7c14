// Finding what to draw, headless: the renderer's walk over the drawing components of a field of N
// objects — every mesh, sprite, particle system, label and light enabled on an active object, in
// creation order, with each drawn mesh's world matrix read as the renderer reads it first. Half the
// field objects draw (a mesh, some a label, a sprite or particles), the other half carry only a
// behaviour that draws nothing; a quarter of the drawing ones are away (inactive, as swallowed
// things are), and every frame one of them leaves and another comes back, as in a match. No GL: the walk alone, without
// the culling and batching that follow it.
//
//   BM_RenderCollect/N     counters: drawn (meshes found to draw)
//
//   ./bench --benchmark_filter=RenderCollect

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace {

/// A field object's logic: something that draws nothing.
struct Idle : engine::Behaviour {
    int worth = 1;
};

struct Field {
    engine::Engine e;
    std::vector<engine::GameObject*> objects;

    explicit Field(int n) {
        engine::Log::SetEcho(false);
        engine::Scene& s = e.scene();
        s.CreateObject("Sun").AddComponent<engine::Light>();
        auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Box({1, 1, 1}, engine::Color::White()));
        // Blocks of a hundred objects under a parent each, as the field's blocks are.
        engine::GameObject* block = nullptr;
        for (int i = 0; i < n; ++i) {
            if (i % 100 == 0) block = &s.CreateObject("Block");
            engine::GameObject& o = s.CreateObject("Thing", &block->transform());
            o.transform().SetLocalPosition({float(i % 100) * 2, 0, float(i / 100) * 2});
            if (i % 2 == 1) {
                o.AddComponent<Idle>();   // half the field draws nothing
                continue;
            }
            o.AddComponent<engine::MeshRenderer>().mesh = mesh;
            if (i % 50 == 0) o.AddComponent<engine::TextMesh>().text = "label";
            if (i % 200 == 0) o.AddComponent<engine::SpriteRenderer>().sprite = "ring";
            if (i % 400 == 0) o.AddComponent<engine::ParticleSystem>();
            if (i % 8 == 6) o.SetActive(false);
            objects.push_back(&o);   // the drawing ones, a quarter of them away (index % 4 == 3)
        }
    }
};

void BM_RenderCollect(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Field field(n);
    engine::RenderWorld& world = engine::RenderWorld::Current();
    std::vector<engine::MeshRenderer*> meshes;
    // Each frame one object away comes back and one in place leaves; the next frame undoes it and
    // moves on, so a quarter stays away.
    const size_t count = field.objects.size();
    size_t frame = 0;
    float sink = 0;
    for (auto _ : state) {
        const size_t pair = frame / 2;
        const bool undo = frame % 2 == 1;
        field.objects[(pair * 4 + 3) % count]->SetActive(!undo);
        field.objects[(pair * 4) % count]->SetActive(undo);
        ++frame;
        meshes.clear();
        for (engine::MeshRenderer* r : world.meshes.Ordered()) {
            if (!r->IsAlive() || !r->mesh) continue;
            sink += r->transform().localToWorldMatrix()[3][0];
            meshes.push_back(r);
        }
        for (engine::SpriteRenderer* s : world.sprites.Ordered()) {
            if (s->IsAlive() && !s->sprite.empty()) sink += s->transform().localToWorldMatrix()[3][0];
        }
        for (engine::ParticleSystem* p : world.particles.Ordered()) {
            if (p->IsAlive()) sink += p->startSize;
        }
        for (engine::TextMesh* t : world.labels.Ordered()) {
            if (t->IsAlive() && !t->text.empty()) sink += t->characterSize;
        }
        for (engine::Light* l : world.lights.Ordered()) {
            if (!l->IsAlive()) continue;
            sink += l->intensity;
            break;
        }
        benchmark::DoNotOptimize(sink);
    }
    state.counters["drawn"] = static_cast<double>(meshes.size());
}
BENCHMARK(BM_RenderCollect)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMicrosecond);

}  // namespace
