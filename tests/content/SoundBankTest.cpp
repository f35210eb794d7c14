// The synthesised clips: every name the scene's sources use exists, lasts a sensible time, stays
// below full scale without being silent, and starts, ends or loops without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/SoundBank.h"
#include "platform/audio/AudioClips.h"

namespace {

/// The largest step between neighbouring samples inside the clip.
float LargestStep(const std::vector<float>& s) {
    float step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

}  // namespace

TEST(SoundBankTest, EveryClipHasItsNameALengthAndAPeakBelowFullScale) {
    const std::vector<engine::AudioClip> clips = SoundBank::Build();
    std::map<std::string, const engine::AudioClip*> byName;
    for (const auto& c : clips) {
        EXPECT_TRUE(byName.emplace(c.name, &c).second) << "made twice: " << c.name;
    }
    ASSERT_EQ(byName.size(), SoundBank::ClipNames().size());

    for (const std::string& name : SoundBank::ClipNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(byName.count(name));
        const engine::AudioClip& c = *byName[name];
        EXPECT_EQ(c.sampleRate, SoundBank::kSampleRate);
        ASSERT_FALSE(c.samples.empty());
        EXPECT_TRUE(std::all_of(c.samples.begin(), c.samples.end(), [](float v) { return std::isfinite(v); }));
        const bool music = SoundBank::IsMusic(name);
        const float target = music ? SoundBank::kMusicPeak : SoundBank::kEffectPeak;
        EXPECT_LE(c.Peak(), 1.0f);
        EXPECT_LE(c.Peak(), target + 1e-4f);
        EXPECT_GE(c.Peak(), 0.5f * target) << "too quiet to be heard over the music";
        if (music) {
            EXPECT_GE(c.length(), 3.0);
            EXPECT_LE(c.length(), 16.5);
            // Mixed round the loop point: the jump from the last sample to the first is no larger
            // than the steps inside the music (a cut-off tail would show as a click here).
            EXPECT_LE(std::fabs(c.samples.front() - c.samples.back()), LargestStep(c.samples));
        } else {
            EXPECT_GE(c.length(), 0.05);
            EXPECT_LE(c.length(), 2.5);
            EXPECT_LT(std::fabs(c.samples.front()), 0.01f);
            EXPECT_LT(std::fabs(c.samples.back()), 0.01f);
        }
    }
}

TEST(SoundBankTest, RegisteredClipsAreMadeOnlyWhenTheirSoundIsAskedForAndAreTheBuiltOnesExactly) {
    engine::AudioClips::Clear();
    SoundBank::Register();
    const std::vector<engine::AudioClip> built = SoundBank::Build();
    ASSERT_EQ(built.size(), SoundBank::ClipNames().size());
    for (const engine::AudioClip& want : built) {
        SCOPED_TRACE(want.name);
        const auto later = engine::AudioClips::Find(want.name);
        ASSERT_TRUE(later && later->maker);
        EXPECT_FALSE(later->maker->made()) << "nothing is synthesised at registration";
        // The promised length is the made one's to the frame: a source's clock ends the clip
        // where the voice ends it.
        EXPECT_EQ(later->frames(), want.samples.size());
        EXPECT_EQ(later->sampleRate, want.sampleRate);
        EXPECT_FALSE(later->maker->made()) << "a length makes nothing";
        EXPECT_TRUE(later->Samples() == want.samples) << "the same samples, bit for bit";
        later->maker->Forget();
        EXPECT_TRUE(later->Samples() == want.samples) << "and again after the device let them go";
    }
    engine::AudioClips::Clear();
}

TEST(SoundBankTest, RegisterBuildsOnceAndRebuildsWhatWentMissing) {
    engine::AudioClips::Clear();
    SoundBank::Register();
    for (const std::string& name : SoundBank::ClipNames()) EXPECT_TRUE(engine::AudioClips::Exists(name)) << name;
    const auto menu = engine::AudioClips::Find("menuBG");

    SoundBank::Register();   // every scene load calls it: nothing is rebuilt
    EXPECT_EQ(engine::AudioClips::Find("menuBG"), menu);

    engine::AudioClips::Clear();
    SoundBank::Register();
    EXPECT_TRUE(engine::AudioClips::Exists("menuBG"));
    EXPECT_TRUE(engine::AudioClips::Exists("pop"));
}

TEST(SoundBankTest, TheSizeUpCallOutIsShortAndRises) {
    const std::vector<engine::AudioClip> clips = SoundBank::Build();
    const auto it = std::find_if(clips.begin(), clips.end(), [](const engine::AudioClip& c) { return c.name == "sizeUp"; });
    ASSERT_NE(it, clips.end());
    const engine::AudioClip& c = *it;
    EXPECT_GE(c.length(), 0.5);
    EXPECT_LE(c.length(), 1.2) << "a call-out, over before the next growth could come";

    // Upward crossings a second over a window: the slide starts low, the chord rings high.
    auto pitch = [&](double from, double to) {
        const size_t a = static_cast<size_t>(from * c.sampleRate), b = static_cast<size_t>(to * c.sampleRate);
        int ups = 0;
        for (size_t i = a + 1; i < b; ++i) ups += c.samples[i - 1] < 0 && c.samples[i] >= 0;
        return ups / (to - from);
    };
    EXPECT_GT(pitch(0.35, 0.45), 2 * pitch(0.02, 0.08));
}
