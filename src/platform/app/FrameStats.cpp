/*
 * Counts the time between shown frames in a fixed histogram and reads percentiles back from it.
 * Mark turns two successive time points into a duration and passes it to Add, which picks a bin
 * and keeps the exact maximum beside it. Percentile walks the bins, and both Summary and WriteTo
 * draw on it, adding the process's peak memory as it stands at the time of the call.
 */
#include "platform/app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace engine {

void FrameStats::Mark(Clock::time_point at) {
    if (started_) Add(std::chrono::duration<double, std::milli>(at - last_).count());
    last_ = at;
    started_ = true;
}

void FrameStats::Add(double ms) {
    // Written as a negated comparison because NaN fails every comparison, so it becomes 0 here
    // too. The cap below is applied while the bin is still a double, as converting an out-of-range
    // double to an integer is undefined.
    if (!(ms > 0)) ms = 0;
    const double bin = std::floor(ms / kBinMs);
    ++bins_[static_cast<size_t>(std::min(bin, static_cast<double>(kBins - 1)))];
    ++frames_;
    maxMs_ = std::max(maxMs_, ms);
}

double FrameStats::Percentile(double fraction) const {
    if (frames_ == 0) return 0;
    // Nearest rank: the smallest frame time with at least `fraction` of the frames at or below it.
    const double clamped = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    // With 3 frames and fraction 0.5, ceil(1.5) gives rank 2, the middle frame. The floor of 1
    // matters for fraction 0: rank 0 would be met by the first bin even when that is empty.
    const uint64_t rank = std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(clamped * static_cast<double>(frames_))));
    uint64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += bins_[static_cast<size_t>(i)];
        if (seen >= rank) return i + 1 < kBins ? std::min((i + 1) * kBinMs, maxMs_) : maxMs_;   // the last bin has no top
    }
    return maxMs_;
}

uint64_t FrameStats::PeakMemoryBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0 || usage.ru_maxrss <= 0) return 0;
    return static_cast<uint64_t>(usage.ru_maxrss) * 1024;   // Linux counts kibibytes
}

namespace {
double Mib(uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }
double Tenth(double v) { return std::round(v * 10) / 10; }   // the histogram's resolution
}  // namespace

std::string FrameStats::Summary() const {
    char line[200];
    std::snprintf(line, sizeof line, "stats: %llu frames, frame ms p50 %.1f p90 %.1f p99 %.1f max %.1f, peak memory %.1f MiB",
                  static_cast<unsigned long long>(frames_), Percentile(0.5), Percentile(0.9), Percentile(0.99), maxMs_,
                  Mib(PeakMemoryBytes()));
    return line;
}

void FrameStats::WriteTo(nlohmann::json& out) const {
    // Rounding keeps binary remainders out of the JSON, where 3 * 0.1 would print as
    // 0.30000000000000004.
    out["frames"] = frames_;
    out["frame_ms"] = {{"p50", Tenth(Percentile(0.5))}, {"p90", Tenth(Percentile(0.9))},
                       {"p99", Tenth(Percentile(0.99))}, {"max", Tenth(maxMs_)}};
    out["peak_memory_mib"] = Tenth(Mib(PeakMemoryBytes()));
}

}  // namespace engine
