// Heap allocations per frame over a fixed stretch of a seeded match: the shipped scene, the
// autopilot playing at the top level from the menu, then 600 frames at 60 a second counted from
// 25 s of play on (past the countdown, crafts growing and swallowing). Every allocation the
// frame's thread makes counts: operator new in all its forms and malloc, calloc and realloc
// (Bullet, SQLite and the driver allocate through those). A C++20 coroutine's frame is an
// operator new, so a routine started per frame counts too. Other threads (the GL driver's
// rasteriser workers, a web request's transfer) are not the frame's and are not counted.
//
//   BM_FrameAllocations/headless   nothing drawn (the tests' and the balance tool's engine)
//   BM_FrameAllocations/rendered   drawn at 1080×1920 under the machine's GL, the interface too
//
//   counters: allocs_mean_<kind> and allocs_max_<kind> per frame, points_<kind> (what the player
//   swallowed in the stretch: a stretch without swallows measures the wrong frames)
//
//   ./bench --benchmark_filter=FrameAllocations

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "DrawnWindow.h"
#include "content/Difficulty.h"
#include "content/GameContent.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Input.h"

// glibc's own allocator under the counting one: the program's malloc is replaced for this binary.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);
extern "C" void __libc_free(void*);

namespace {

// A plain thread-local in the executable lives in static TLS, so counting never allocates itself.
thread_local long long tAllocations = 0;

void* Counted(void* p) {
    ++tAllocations;
    return p;
}

}  // namespace

extern "C" {
void* malloc(size_t n) { return Counted(__libc_malloc(n)); }
void* calloc(size_t n, size_t size) { return Counted(__libc_calloc(n, size)); }
void* realloc(void* p, size_t n) { return Counted(__libc_realloc(p, n)); }
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t n) { return Counted(__libc_memalign(alignment, n)); }
void* aligned_alloc(size_t alignment, size_t n) { return Counted(__libc_memalign(alignment, n)); }
int posix_memalign(void** out, size_t alignment, size_t n) {
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = Counted(p);
    return 0;
}
}

void* operator new(std::size_t n) {
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = memalign(static_cast<size_t>(a), n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60 * 25;
constexpr int kCountedFrames = 600;

/// Plays the warm-up, then counts the allocations of each of the counted frames; `frame` runs one
/// frame (the engine's, and for the rendered kind the present).
template <typename Frame>
void CountFrames(benchmark::State& state, engine::Engine& e, engine::ScriptedInput& input, const std::string& kind,
                 Frame frame) {
    auto pilot = GameContent::MakeAutopilot();
    for (int i = 0; i < kWarmUpFrames && pilot(e, input); ++i) frame();
    const int pointsBefore = GameContent::Report().crafts.empty() ? 0 : GameContent::Report().crafts.front().points;
    long long total = 0, most = 0;
    int counted = 0;
    for (auto _ : state) {
        for (counted = 0; counted < kCountedFrames; ++counted) {
            const long long before = tAllocations;
            if (!pilot(e, input)) break;
            frame();
            const long long n = tAllocations - before;
            total += n;
            most = std::max(most, n);
        }
    }
    const int pointsAfter = GameContent::Report().crafts.empty() ? 0 : GameContent::Report().crafts.front().points;
    state.counters["allocs_mean_" + kind] = counted ? static_cast<double>(total) / counted : 0;
    state.counters["allocs_max_" + kind] = static_cast<double>(most);
    state.counters["points_" + kind] = pointsAfter - pointsBefore;
    if (counted < kCountedFrames) state.SkipWithError("the match ended inside the counted stretch");
}

void Prepare(engine::Engine& e, engine::ScriptedInput& input) {
    Difficulty::SetOverride(Difficulty::kTop);   // the figures stay comparable from one change to the next
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    e.SetInputSource(&input);
}

void BM_FrameAllocationsHeadless(benchmark::State& state) {
    engine::Engine e;
    engine::ScriptedInput input;
    Prepare(e, input);
    GameContent::RegisterGame(e);
    CountFrames(state, e, input, "headless", [&e] { e.Frame(kFrame); });
}
BENCHMARK(BM_FrameAllocationsHeadless)->Name("BM_FrameAllocations/headless")->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameAllocationsRendered(benchmark::State& state) {
    engine::Engine e;
    engine::ScriptedInput input;
    Prepare(e, input);
    DrawnWindow drawn;
    if (!drawn.Open(state)) return;
    GameContent::RegisterGame(e);
    e.SetRenderer(&drawn.renderer);
    CountFrames(state, e, input, "rendered", [&] {
        e.Frame(kFrame);
        drawn.window.Present();
        drawn.window.PumpEvents();
    });
    e.SetRenderer(nullptr);
    e.DestroyScene();   // the scene goes before the renderers and the window, as in the program
}
BENCHMARK(BM_FrameAllocationsRendered)->Name("BM_FrameAllocations/rendered")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
