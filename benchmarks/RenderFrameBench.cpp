// Drawing a running match: the shipped scene at 1080×1920 under the machine's GL (Mesa's software
// rasteriser on machines without a GPU), the autopilot a few seconds into the match, the interface
// drawn over it as the program draws it. One iteration builds and submits one frame — the engine's
// frame (the game's own work as well) with the renderer's walk of the render world, batching,
// uploads and GL calls, then the interface's draw list and its draws — and presents it, so frames
// do not pile up in the driver. Read the CPU column: the main thread's time; Mesa rasterises on
// worker threads of its own (and shades vertices on the main thread).
//
//   BM_RenderFrame     counters: draw_calls (GL draw calls of the scene), ui_draw_calls (of the
//                      interface), instances (of the scene), ui_quads, draw_cpu_ms (the main
//                      thread's CPU time in the draw phase alone — scene and interface — of the
//                      CPU column, which holds the game's own work too)
//
// Needs a display or SDL's offscreen driver; without either it reports an error and skips.

#include <benchmark/benchmark.h>

#include <time.h>

#include "DrawnWindow.h"
#include "content/Difficulty.h"
#include "content/GameContent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlesRenderer.h"
#include "platform/app/Engine.h"
#include "platform/scene/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The renderer as the engine sees it, timing the draw phase on the main thread's CPU clock.
struct TimedRenderer final : engine::Renderer {
    explicit TimedRenderer(engine::GlesRenderer& r) : inner(r) {}
    void Render(engine::Scene& scene) override {
        const double start = ThreadCpuSeconds();
        inner.Render(scene);
        seconds += ThreadCpuSeconds() - start;
        ++frames;
    }
    engine::GlesRenderer& inner;
    double seconds = 0;
    long frames = 0;
};

void BM_RenderFrame(benchmark::State& state) {
    // The engine first, as the program makes it: the window sets its screen size and text hook.
    engine::Engine e;
    Difficulty::SetOverride(Difficulty::kTop);   // the figures stay comparable from one change to the next
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    DrawnWindow drawn;
    if (!drawn.Open(state)) return;
    engine::ScriptedInput input;
    e.SetInputSource(&input);
    GameContent::RegisterGame(e);
    TimedRenderer timed(drawn.renderer);
    e.SetRenderer(&timed);
    auto pilot = GameContent::MakeAutopilot();
    for (int i = 0; i < 200 && pilot(e, input); ++i) {   // past the menu, some five seconds into the match
        e.Frame(1.0f / 30);
        drawn.window.PumpEvents();
    }
    timed.seconds = 0;
    timed.frames = 0;
    for (auto _ : state) {
        pilot(e, input);
        e.Frame(1.0f / 30);
        drawn.window.Present();
        drawn.window.PumpEvents();
    }
    state.counters["draw_calls"] = drawn.renderer.drawCallsLastFrame();
    state.counters["instances"] = drawn.renderer.instancesLastFrame();
    state.counters["ui_draw_calls"] = drawn.ui.drawCallsLastFrame();
    state.counters["ui_quads"] = drawn.ui.quadsLastFrame();
    state.counters["draw_cpu_ms"] = timed.frames ? timed.seconds * 1e3 / static_cast<double>(timed.frames) : 0;
    e.SetRenderer(nullptr);
    e.DestroyScene();   // the scene goes before the renderers and the window, as in the program
}
// A fixed stretch of the match (ten seconds of it), so that runs compare the same frames.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
