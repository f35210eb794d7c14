// Start-up: what a windowed start builds before its first menu frame shows, headless. One
// iteration makes an engine, builds the shipped scene (the city, the pages, the sound rig), runs
// the first frame with a sound device installed (OpenAL Soft's null backend, so the clips the
// first frame plays are made and uploaded as a window would) and lays out that frame's interface
// with the default font atlas (every face the menu shows: body, display and icons, as the window's
// interface renderer does). Only the GL uploads are left out.
//
//   BM_StartUp     counters: quads (the menu's interface quads), clips (registered)
//
//   ./bench --benchmark_filter=StartUp

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/Difficulty.h"
#include "content/GameContent.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Input.h"
#include "platform/ui/UiDrawList.h"

namespace {

void BM_StartUp(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);   // no sound card needed
    size_t quads = 0, clips = 0;
    for (auto _ : state) {
        engine::Engine e;
        Difficulty::SetOverride(Difficulty::kTop);   // the figures stay comparable from one change to the next
        engine::Log::SetEcho(false);
        std::string error;
        std::unique_ptr<engine::OpenAlDevice> audio = engine::OpenAlDevice::Open(error);   // as the window opens it
        if (!audio) {
            state.SkipWithError(("no sound device: " + error).c_str());
            return;
        }
        engine::AudioDevice::Install(audio.get());
        engine::Random::Seed(7);
        engine::ScriptedInput input;
        e.SetInputSource(&input);
        GameContent::RegisterGame(e);
        e.Frame(1.0f / 60);
        engine::UiDrawList list;
        quads = list.BuildCurrent({}).quads.size();
        clips = engine::AudioClips::Names().size();
        e.DestroyScene();   // the scene's sources release their voices into the device before it goes
    }
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["clips"] = static_cast<double>(clips);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
