// Whole headless matches: the shipped scene built, the autopilot playing from the menu to the
// game-over page at 60 frames a second of game time (7200-odd frames for the two minutes), every
// craft, field object, path follower, pull and return simulated on the Bullet world. Nothing is
// drawn. One iteration is one match, the engine's build included (each engine bakes its own font
// atlas and synthesises its own sound bank); the play_ms counter is the frames alone, and
// play_cpu_ms the processor time they took (steadier than the clock on a shared, loaded machine).
//
//   BM_FullMatch               the shipped field (CityBlock::kShippedBlocks blocks)
//   BM_FullMatchScaled/K       K blocks side by side: K times the field objects, the same crafts
//
//   ./bench --benchmark_filter=FullMatch

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "content/CityBlock.h"
#include "content/Difficulty.h"
#include "content/GameContent.h"
#include "platform/app/Engine.h"
#include "platform/scene/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Plays one seeded match on a field of `blocks` blocks; returns the frames it took.
long long PlayMatch(int blocks, benchmark::State& state) {
    engine::Engine e;
    Difficulty::SetOverride(Difficulty::kTop);   // the figures stay comparable from one change to the next
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    engine::ScriptedInput input;
    e.SetInputSource(&input);
    GameContent::RegisterGame(e, blocks);
    state.counters["objects"] = static_cast<double>(e.scene().objectCount());
    auto pilot = GameContent::MakeAutopilot();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t startCpu = std::clock();
    while (pilot(e, input)) {
        e.Frame(kFrame);
        ++frames;
    }
    // The frames alone, without the engine's build (font atlas, sound bank, scene): what the match
    // costs once the game is up.
    state.counters["play_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["play_cpu_ms"] = 1000.0 * static_cast<double>(std::clock() - startCpu) / CLOCKS_PER_SEC;
    state.counters["player_points"] = GameContent::Report().crafts.front().points;
    return frames;
}

void BM_FullMatch(benchmark::State& state) {
    long long frames = 0;
    for (auto _ : state) frames = PlayMatch(CityBlock::kShippedBlocks, state);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FullMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FullMatchScaled(benchmark::State& state) {
    long long frames = 0;
    for (auto _ : state) frames = PlayMatch(static_cast<int>(state.range(0)), state);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FullMatchScaled)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
