#pragma once
// FrameStats: how smoothly a run went — the real time from one shown frame to the next (taken at
// each buffer swap in a window, at the end of each frame headless) and the process's peak resident
// memory, for `--stats`.
//
// Frame times go into a histogram of 0.1 ms bins up to one second (anything longer lands in the
// last bin; the longest is kept exactly), so a window left playing for days holds the same 80 KiB
// as a one-match run; percentiles read to the bin's upper edge, never above the longest frame.
// A frame that waited while the window was minimised should not count: call Pause() and the next
// Mark() only restarts the clock.
//
//   FrameStats stats;
//   while (running) { Present(); stats.Mark(std::chrono::steady_clock::now()); }
//   std::puts(stats.Summary().c_str());   // "stats: 7199 frames, frame ms p50 16.7 …, peak memory 212.4 MiB"

#include <array>
#include <chrono>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr double kBinMs = 0.1;       ///< histogram resolution, milliseconds
    static constexpr int kBins = 10000;         ///< bins up to one second

    /// A frame was shown at `at`: the time since the last Mark (if any, and not paused) is counted.
    void Mark(Clock::time_point at);
    /// Counts one frame that took `ms` milliseconds (negative and NaN count as 0).
    void Add(double ms);
    /// The next Mark starts the clock afresh (the time in between is not a frame).
    void Pause() { started_ = false; }

    /// Frames counted.
    uint64_t frames() const { return frames_; }
    /// The frame time below which `fraction` (0..1) of the frames fall, milliseconds; 0 without frames.
    double Percentile(double fraction) const;
    /// The longest frame, milliseconds; 0 without frames.
    double maxMs() const { return maxMs_; }

    /// The process's peak resident memory so far, bytes (0 where the system does not say).
    static uint64_t PeakMemoryBytes();

    /// One line: "stats: N frames, frame ms p50 A p90 B p99 C max D, peak memory E MiB".
    std::string Summary() const;
    /// The report's "stats" object: "frames", "frame_ms" {"p50", "p90", "p99", "max"}, "peak_memory_mib".
    void WriteTo(nlohmann::json& out) const;

private:
    std::array<uint32_t, kBins> bins_{};
    uint64_t frames_ = 0;
    double maxMs_ = 0;
    bool started_ = false;
    Clock::time_point last_{};
};

}  // namespace engine
