// The frame-time summary of --stats: percentiles that read as what the frames were, whatever
// the clock hands it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/app/FrameStats.h"

using engine::FrameStats;

TEST(FrameStats, PercentilesAreNearestRanksToATenthOfAMillisecond) {
    FrameStats stats;
    EXPECT_EQ(stats.Percentile(0.5), 0) << "no frames, no times";
    // 90 smooth frames, 9 slow ones, one stall longer than the histogram reaches.
    for (int i = 0; i < 90; ++i) stats.Add(16.66);
    for (int i = 0; i < 9; ++i) stats.Add(33.35);
    stats.Add(2500);
    EXPECT_EQ(stats.frames(), 100u);
    EXPECT_NEAR(stats.Percentile(0.5), 16.7, 1e-9);
    EXPECT_NEAR(stats.Percentile(0.9), 16.7, 1e-9) << "the 90th frame of 100 is still a smooth one";
    EXPECT_NEAR(stats.Percentile(0.99), 33.4, 1e-9);
    EXPECT_EQ(stats.Percentile(1.0), 2500) << "the longest frame is kept exactly";
    EXPECT_EQ(stats.maxMs(), 2500);

    nlohmann::json j;
    stats.WriteTo(j);
    EXPECT_EQ(j["frames"], 100);
    EXPECT_EQ(j["frame_ms"]["p99"], 33.4);
    EXPECT_EQ(j["frame_ms"]["max"], 2500);
    EXPECT_GT(j["peak_memory_mib"].get<double>(), 0) << "this test process has a resident set";
}

TEST(FrameStats, NoTimeIsCountedBeforeTheFirstMarkOrAcrossAPause) {
    using std::chrono::milliseconds;
    FrameStats stats;
    const FrameStats::Clock::time_point t0{};
    stats.Mark(t0);                           // starts the clock: no frame yet
    stats.Mark(t0 + milliseconds(20));
    stats.Pause();                            // minimised for a minute
    stats.Mark(t0 + milliseconds(60'000));
    stats.Mark(t0 + milliseconds(60'010));
    EXPECT_EQ(stats.frames(), 2u);
    EXPECT_EQ(stats.maxMs(), 20);
    EXPECT_NEAR(stats.Percentile(0.5), 10, 0.1 + 1e-9) << "to the bin's upper edge";
}

TEST(FrameStats, ATimeThatIsNoTimeCountsAsAnInstantFrame) {
    FrameStats stats;
    for (const double ms : {-5.0, std::numeric_limits<double>::quiet_NaN(), 0.0}) stats.Add(ms);
    EXPECT_EQ(stats.frames(), 3u);
    EXPECT_EQ(stats.maxMs(), 0);
    EXPECT_EQ(stats.Percentile(0.99), 0);
}
