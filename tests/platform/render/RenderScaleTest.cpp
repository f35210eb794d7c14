#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/render/RenderScale.h"

namespace {

using engine::RenderScale;

constexpr double kDisplay = 1.0 / 60.0;

// A display paced at `display` seconds and a scene whose pixels cost `secondsAtOne` at scale 1
// (the cost goes with the pixels, the scale squared): a frame lasts whole display intervals.
std::function<double(float)> Device(double secondsAtOne, double display = kDisplay) {
    return [=](float scale) {
        const double work = secondsAtOne * scale * scale;
        return std::max(1.0, std::ceil(work / display - 1e-9)) * display;
    };
}

// Feeds `frames` frames of `device` and returns the scale each frame was drawn with.
std::vector<float> Play(RenderScale& rule, int frames, const std::function<double(float)>& device) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
        seen.push_back(rule.scale());
        rule.Feed(device(rule.scale()));
    }
    return seen;
}

int Changes(const std::vector<float>& seen) {
    int n = 0;
    for (size_t i = 1; i < seen.size(); ++i) n += seen[i] != seen[i - 1];
    return n;
}

RenderScale Phone(float ratio = 2.625f) {
    RenderScale rule = RenderScale::Adaptive();
    rule.SetCeiling(ratio);
    return rule;
}

TEST(RenderScaleTest, LongFramesLowerItWithinTheFloorAndRoomRaisesItBackToTheCeiling) {
    RenderScale rule = Phone();
    EXPECT_FLOAT_EQ(rule.scale(), 2.625f) << "starts at the device's resolution";

    // Full resolution costs four display intervals a frame; scale 1 fits in one.
    const std::vector<float> slow = Play(rule, 600, Device(kDisplay * 0.9));
    EXPECT_LT(slow[3 * RenderScale::kJudgedFrames], 2.625f) << "a few long runs lower it";
    EXPECT_GE(rule.scale(), 1.0f);
    EXPECT_LE(rule.scale(), 1.125f) << "settles where the display's rate holds";

    // Far too slow for any scale: held at the floor.
    const std::vector<float> hopeless = Play(rule, 600, Device(kDisplay * 20));
    EXPECT_FLOAT_EQ(rule.scale(), 0.5f);
    EXPECT_GE(*std::min_element(hopeless.begin(), hopeless.end()), 0.5f);

    // The load goes: step by step back up to the ceiling, never past it.
    const std::vector<float> fast = Play(rule, 3000, Device(kDisplay * 0.1));
    EXPECT_FLOAT_EQ(rule.scale(), 2.625f);
    EXPECT_LE(*std::max_element(fast.begin(), fast.end()), 2.625f);
    EXPECT_TRUE(std::is_sorted(fast.begin(), fast.end())) << "with room everywhere it only rises";
}

TEST(RenderScaleTest, AScaleJustTooHighIsTriedLessAndLessOften) {
    // 1.0 fits the display's rate, 1.125 does not: a minute at 60 frames a second.
    RenderScale rule = Phone();
    const std::vector<float> seen = Play(rule, 3600, Device(kDisplay * 0.95));
    const std::vector<float> lastHalf(seen.begin() + 1800, seen.end());
    const long atOne = std::count(lastHalf.begin(), lastHalf.end(), 1.0f);
    EXPECT_GT(atOne, static_cast<long>(lastHalf.size() * 0.95)) << "settled at 1";
    EXPECT_LE(Changes(lastHalf), 6) << "tries of 1.125 back off instead of flapping";
    EXPECT_LE(*std::max_element(lastHalf.begin(), lastHalf.end()), 1.125f);
}

TEST(RenderScaleTest, ALoweringThatDoesNotShortenTheFramesIsTakenBack) {
    // Frames held by other work (the game's, the interface's): 40 ms whatever the scale below 1,
    // so only the step down from the device's resolution pays.
    const auto device = [](float scale) {
        const double work = 0.04 + 0.06 * scale * scale / (2.625 * 2.625);
        return std::ceil(work / kDisplay - 1e-9) * kDisplay;
    };
    RenderScale rule = Phone();
    const std::vector<float> seen = Play(rule, 3600, device);
    const std::vector<float> lastHalf(seen.begin() + 1800, seen.end());
    const long atOne = std::count_if(lastHalf.begin(), lastHalf.end(), [](float s) { return s >= 1.0f; });
    EXPECT_GT(atOne, static_cast<long>(lastHalf.size() * 0.9)) << "kept at 1, where the frames stop getting shorter";
    EXPECT_LE(Changes(lastHalf), 6) << "tries lower back off too";
    EXPECT_LT(*std::max_element(lastHalf.begin(), lastHalf.end()), 2.625f) << "the first step down paid and stays";
}

TEST(RenderScaleTest, LoneLateFramesAndPausesDoNotLowerIt) {
    struct Case {
        const char* what;
        std::function<double(int)> frame;
    };
    const std::vector<Case> cases = {
        {"a hitch every tenth frame", [](int i) { return i % 10 == 9 ? 0.25 : kDisplay; }},
        {"a hidden tab's gap now and then", [](int i) { return i % 100 == 50 ? 30.0 : kDisplay; }},
        {"frames a little late (between the bounds)", [](int) { return kDisplay * 1.15; }},
        {"zero, negative and NaN times", [](int i) { return i % 2 ? kDisplay : (i % 4 ? -1.0 : std::nan("")); }},
    };
    for (const Case& c : cases) {
        RenderScale rule = Phone();
        for (int i = 0; i < 1200; ++i) rule.Feed(c.frame(i));
        EXPECT_FLOAT_EQ(rule.scale(), 2.625f) << c.what;
    }
}

TEST(RenderScaleTest, AFasterDisplayIsHeldAtItsOwnRate) {
    // 120 frames a second, shown by a light stretch first (the menu): then a scene that full
    // resolution draws at 30 frames a second and up to scale 1.41 at 120.
    const double display = 1.0 / 120.0;
    RenderScale rule = Phone();
    Play(rule, 240, Device(display * 0.1, display));
    EXPECT_NEAR(rule.displaySeconds(), display, 1e-9);
    Play(rule, 2400, Device(display * 0.5, display));
    EXPECT_GE(rule.scale(), 1.25f);
    EXPECT_LE(rule.scale(), std::sqrt(2.0f));
}

TEST(RenderScaleTest, TheCeilingFollowsTheWindowAndAFixedScaleSitsOnIt) {
    RenderScale fixed = RenderScale::Fixed();
    fixed.SetCeiling(2);
    Play(fixed, 600, Device(kDisplay * 10));
    EXPECT_FLOAT_EQ(fixed.scale(), 2) << "a fixed scale ignores the frame times";
    fixed.SetCeiling(1);
    EXPECT_FLOAT_EQ(fixed.scale(), 1);
    fixed.SetCeiling(std::nanf(""));
    EXPECT_FLOAT_EQ(fixed.scale(), 1) << "a nonsense ratio is ignored";

    RenderScale rule = Phone(3);
    rule.SetCeiling(1.5f);
    EXPECT_FLOAT_EQ(rule.scale(), 1.5f) << "a lower ceiling pulls the scale down";
    rule.SetCeiling(3);
    EXPECT_FLOAT_EQ(rule.scale(), 1.5f) << "a higher one is reached by rising";
    Play(rule, 3000, Device(kDisplay * 0.1));
    EXPECT_FLOAT_EQ(rule.scale(), 3);
    rule.SetCeiling(0.25f);
    EXPECT_FLOAT_EQ(rule.scale(), 0.5f) << "never below the floor";
}

}  // namespace
