#pragma once
// CoreContext: the core layer's state — the clocks, the random generator, the log and the data
// folder. One per Engine (see LayerContext.h); read through Time, Random, Log and Paths.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>

#include "platform/core/LayerContext.h"
#include "platform/core/Time.h"

namespace engine {

struct CoreContext : LayerContext<CoreContext> {
    Time::State time;

    struct RandomState {
        uint64_t seed = 1;
        uint64_t s[4] = {};
        bool seeded = false;   // the first draw seeds with 1 when the game never chose a seed
    } random;

    struct LogState {
        std::mutex mutex;
        FILE* file = nullptr;
        std::string filePath;     // where `file` was opened, for rotating it
        uint64_t fileBytes = 0;   // its size, counted as lines are written
        bool echo = true;
        std::deque<std::string> lines;
        // Where the written lines' timestamps count from: the engine's birth, on the monotonic
        // clock (a wall clock set back mid-run would make the lines read out of order).
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        LogState() = default;
        LogState(const LogState&) = delete;
        ~LogState() {
            if (file) std::fclose(file);
        }
    } log;

    std::string dataFolder, cacheFolder;   // empty until the app sets the data folder
};

}  // namespace engine
