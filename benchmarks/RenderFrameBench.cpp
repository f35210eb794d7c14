// Drawing a running match: the shipped scene at 1080×1920 under the machine's GL (Mesa's software
// rasteriser on machines without a GPU), the autopilot a few seconds into the match, the interface
// drawn over it as the program draws it. One iteration builds and submits one frame — the engine's
// frame (the game's own work as well) with the renderer's walk of the render world, batching,
// uploads and GL calls, then the interface's draw list and its draws — and presents it, so frames
// do not pile up in the driver. Read the CPU column: the main thread's time; Mesa rasterises on
// worker threads of its own (and shades vertices on the main thread).
//
//   BM_RenderFrame     counters: draw_calls (GL draw calls of the scene), ui_draw_calls (of the
//                      interface), instances (of the scene), ui_quads
//
// Needs a display or SDL's offscreen driver; without either it reports an error and skips.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "content/GameContent.h"
#include "platform/app/Window.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/UiDrawList.h"
#include "platform/app/Engine.h"
#include "platform/scene/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {

void BM_RenderFrame(benchmark::State& state) {
    // The engine first, as the program makes it: the window sets its screen size and text hook.
    GameContent::ResetRun();
    engine::Engine e;
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Window window;
    std::string error;
    engine::Window::Options options;
    options.width = 1080;
    options.height = 1920;
    options.highDpi = false;
    options.unthrottled = true;
    if (!window.Open(options, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    {
        engine::GlesRenderer renderer;
        if (!renderer.Init(error)) {
            state.SkipWithError(("no renderer: " + error).c_str());
            return;
        }
        engine::UiDrawList list;
        engine::UiRenderer ui;
        if (!ui.Install(renderer, error)) {
            state.SkipWithError(("no interface renderer: " + error).c_str());
            return;
        }
        ui.SetListSource([&list](const engine::UiTextureQuery& q) { return &list.BuildCurrent(q); });
        engine::ScriptedInput input;
        e.SetInputSource(&input);
        GameContent::RegisterGame(e);
        e.SetRenderer(&renderer);
        auto pilot = GameContent::MakeAutopilot();
        for (int i = 0; i < 200 && pilot(e, input); ++i) {   // past the menu, some five seconds into the match
            e.Frame(1.0f / 30);
            window.PumpEvents();
        }
        for (auto _ : state) {
            pilot(e, input);
            e.Frame(1.0f / 30);
            window.Present();
            window.PumpEvents();
        }
        state.counters["draw_calls"] = renderer.drawCallsLastFrame();
        state.counters["instances"] = renderer.instancesLastFrame();
        state.counters["ui_draw_calls"] = ui.drawCallsLastFrame();
        state.counters["ui_quads"] = ui.quadsLastFrame();
        e.SetRenderer(nullptr);
        e.DestroyScene();   // the scene goes before the renderer and the window, as in the program
    }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
