// Start-up cost of the game's sound: every clip synthesised from scratch (the effects, the
// "perfect" chimes and both music loops), as SoundBank::Build does once per run. The budget is well
// under half a second; counters say how much sound that time makes.
//
//   BM_SoundBankBuild     counters: clips, audio_seconds (seconds of sound made per build)
//
//   ./bench --benchmark_filter=SoundBank

#include <benchmark/benchmark.h>

#include <vector>

#include "content/SoundBank.h"

namespace {

void BM_SoundBankBuild(benchmark::State& state) {
    double seconds = 0;
    size_t clips = 0;
    for (auto _ : state) {
        std::vector<engine::AudioClip> built = SoundBank::Build();
        benchmark::DoNotOptimize(built.data());
        clips = built.size();
        seconds = 0;
        for (const auto& c : built) seconds += c.length();
    }
    state.counters["clips"] = static_cast<double>(clips);
    state.counters["audio_seconds"] = seconds;
}
BENCHMARK(BM_SoundBankBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
