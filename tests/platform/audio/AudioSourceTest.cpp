// Audio sources keep their own clock (real frame time × pitch), so they end, loop and hold the same
// with or without a sound device; the OpenAL device (on its null backend) mirrors them onto voices.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

// Eight of these frames make one second. The clock expectations below depend on that: several
// tests run 7 frames (0.875 s) to stay inside a 1 s clip and one more to reach its end.
constexpr float kFrame = 0.125f;   // exact in binary: positions add up without rounding

/// Registers a silent clip of `seconds` at 1000 frames a second.
void RegisterClip(const std::string& name, double seconds) {
    // The sample count is seconds times the 1000 Hz rate, so 0.25 gives 250 samples and 0 gives a
    // clip with no samples at all.
    engine::AudioClips::Register({name, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f)});
}

// Installs no audio device, so whatever these tests see of playing, ending and looping comes from
// the source's own clock.
class AudioSourceTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the engine already exists when the clip is
    // registered.
    AudioSourceTest() {
        engine::Log::SetEcho(false);
        RegisterClip("one", 1.0);
    }

    // Makes a new object on each call, so the sources in one test share a clip but each has its
    // own clock.
    engine::AudioSource& Source(const std::string& clip = "one") {
        auto& s = e.scene().CreateObject("Source").AddComponent<engine::AudioSource>();
        s.clip = clip;
        return s;
    }

    engine::Engine e;
};

}  // namespace

// Each frame moves the clock by frame time times pitch, and the source ends on the frame that
// reaches the clip's length, not on the one after it.
TEST_F(AudioSourceTest, PlaybackEndsAtClipLengthOverPitch) {
    struct Case {
        float pitch;
        // One less than the frames the clip lasts: at pitch 2 a frame covers 0.25 s, the fourth
        // reaches 1 s, so 3 still report playing.
        int framesPlaying;   // frames after Play that still report playing
    };
    // 1 s clip, 0.125 s frames: 8 frames at pitch 1, 4 at pitch 2, 16 at pitch 0.5.
    for (const Case c : {Case{1, 7}, Case{2, 3}, Case{0.5f, 15}}) {
        SCOPED_TRACE(c.pitch);
        engine::AudioSource& s = Source();
        s.pitch = c.pitch;
        s.Play();
        for (int f = 1; f <= c.framesPlaying; ++f) {
            e.Frame(kFrame);
            ASSERT_TRUE(s.isPlaying()) << "frame " << f;
            // An exact comparison is possible because the frame time and all three pitches are
            // powers of two: frame 3 at pitch 2 stands at exactly 0.75.
            EXPECT_DOUBLE_EQ(s.time(), f * kFrame * c.pitch);
        }
        // The frame that reaches the end also puts the position back to 0, so a finished source
        // does not report the clip's length.
        e.Frame(kFrame);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(s.time(), 0);
    }
}

TEST_F(AudioSourceTest, PitchZeroHoldsLoopWrapsAndTheTimeScaleDoesNotStopTheClock) {
    engine::AudioSource& held = Source();
    held.pitch = 0;
    engine::AudioSource& looped = Source();
    looped.loop = true;
    // Nothing pauses this source itself. It is an ordinary one-shot under a time scale of zero,
    // and it has to end after 8 of the 20 frames.
    engine::AudioSource& paused = Source();
    held.Play();
    looped.Play();
    paused.Play();
    engine::Time::SetTimeScale(0);   // the game is still; a real device plays on, and so does the clock
    e.Run(20, kFrame);               // 2.5 s

    EXPECT_TRUE(held.isPlaying());
    EXPECT_EQ(held.time(), 0);
    EXPECT_TRUE(looped.isPlaying());
    // 2.5 s into a 1 s clip is two full turns and half of a third. The remainder is kept at the
    // wrap; a jump back to 0 would lose it.
    EXPECT_DOUBLE_EQ(looped.time(), 0.5);
    EXPECT_FALSE(paused.isPlaying());

    held.pitch = 1;                  // a fade undone: it goes on from where it stood
    // The held source still stands at 0, so it has the whole second ahead: 7 frames bring it to
    // 0.875 and the next one ends it. The time scale is still zero here.
    e.Run(7, kFrame);
    EXPECT_TRUE(held.isPlaying());
    e.Frame(kFrame);
    EXPECT_FALSE(held.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEnds) {
    engine::AudioSource& s = Source();
    s.Play();
    // Leaves the source at 0.625 s. Had the second Play merely carried on, the 7 frames that
    // follow would run past the end.
    e.Run(5, kFrame);
    s.Play();
    EXPECT_EQ(s.time(), 0);
    e.Run(7, kFrame);
    EXPECT_TRUE(s.isPlaying()) << "restarted: a full second again";
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    // Stop takes effect at once, with no frame in between, and the source no longer points at a
    // clip.
    EXPECT_EQ(s.playingClip(), nullptr);
}

TEST_F(AudioSourceTest, BadClipsAndInactiveSourcesPlayNothing) {
    engine::AudioSource& unknown = Source("no such clip");
    unknown.Play();
    // The repeated call is what the count below depends on: the second failure with the same name
    // must not add another line to the log.
    unknown.Play();
    EXPECT_FALSE(unknown.isPlaying());
    int warnings = 0;
    // Each matching line adds 1, since the comparison's bool converts to int. Lines are still
    // collected although the echo is switched off.
    for (const std::string& line : engine::Log::Lines()) warnings += line.find("no such clip") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "one warning per name, not one per Play";

    RegisterClip("empty", 0);
    engine::AudioSource& empty = Source("empty");
    empty.loop = true;   // an empty clip must not loop forever (nor divide by its zero length)
    empty.Play();
    e.Frame(kFrame);
    EXPECT_FALSE(empty.isPlaying());

    engine::AudioSource& s = Source();
    s.Play();
    // Deactivating the object ends the playback immediately, without waiting for a frame.
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying()) << "an inactive object falls silent";
    // Play on an inactive object is ignored. The object has to be active again before the Play
    // further down can start the clip.
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().SetActive(true);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, APlayingClipSurvivesItsNameBeingReplaced) {
    engine::AudioSource& s = Source();
    s.Play();
    // The replacement would last only 2 frames, and the Clear after it empties the registry.
    // Playing on for 7 frames shows that the source holds the clip it started with and does not
    // look the name up again.
    RegisterClip("one", 0.25);
    engine::AudioClips::Clear();
    e.Run(7, kFrame);
    EXPECT_TRUE(s.isPlaying()) << "still the 1 s clip it started";
    RegisterClip("one", 1.0);
}

TEST_F(AudioSourceTest, AClipMadeLaterPlaysItsPromisedLengthWithoutBeingMade) {
    int made = 0;
    // Takes the name, the rate, the promised number of frames and the function that makes the
    // samples. 1000 frames at 1000 Hz promise one second before a sample exists.
    engine::AudioClips::Register(engine::AudioClip::Later("later", 1000, 1000, [&made] {
        ++made;
        return std::vector<float>(1000, 0.1f);
    }));
    engine::AudioSource& s = Source("later");
    s.Play();
    e.Run(7, kFrame);
    EXPECT_TRUE(s.isPlaying());
    // Nine frames in all, 1.125 s, which is past the promised end.
    e.Run(2, kFrame);
    EXPECT_FALSE(s.isPlaying()) << "ended at its promised second";
    EXPECT_EQ(made, 0) << "a source's clock needs the length only; without a device nothing is made";
}

TEST(AudioClipMakerTest, TheSamplesAreMadeOnceAndHeldToThePromisedLength) {
    const struct {
        // What the maker returns against what the clip declared. 60 for 100 is filled up with 40
        // zeros, and 140 for 100 is cut to the first 100.
        size_t made, promised;
    } cases[] = {{100, 100}, {60, 100}, {140, 100}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.made) + " made for " + std::to_string(c.promised));
        int calls = 0;
        const engine::AudioClip clip = engine::AudioClip::Later("x", 1000, c.promised, [&] {
            ++calls;
            return std::vector<float>(c.made, 0.5f);
        });
        EXPECT_EQ(clip.frames(), c.promised);
        // Stops the test on a mismatch, because the check below reads the last sample. The
        // zero-length case is kept out of it by its own condition, as back() on an empty vector is
        // undefined.
        ASSERT_EQ(clip.Samples().size(), c.promised) << "the voice ends where the source's clock does";
        if (c.promised) {
            EXPECT_FLOAT_EQ(clip.Samples().back(), c.made >= c.promised ? 0.5f : 0.0f) << "padded with silence";
        }
        clip.Samples();
        // Holds for the zero-length clip too: one that was made and came out empty is not made
        // again on the next request.
        EXPECT_EQ(calls, 1);
        // Drops the samples but not the promise, so frames() must come from the declared length
        // and not from the size of the sample vector.
        clip.maker->Forget();
        EXPECT_FALSE(clip.maker->made());
        EXPECT_EQ(clip.frames(), c.promised) << "a clip that let go of its samples keeps its length";
    }
}

// ---- the OpenAL device, on OpenAL Soft's null backend ----

namespace {

// The engine and the device are made in SetUp, not in a constructor, because GTEST_SKIP there can
// leave the test body out when no device opens. TearDown still runs after a skip, so it must cope
// with a null device.
class OpenAlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);   // no sound card needed; ctest sets it too
        e = std::make_unique<engine::Engine>();   // first: the device and the clips go into its audio state
        engine::Log::SetEcho(false);
        std::string error;
        device = engine::OpenAlDevice::Open(error);
        if (!device) GTEST_SKIP() << "OpenAL cannot open its null backend here: " << error;
        // The engine gets a bare pointer and the fixture stays the owner, so the device must
        // outlive the sources that use it.
        engine::AudioDevice::Install(device.get());
        // Long enough that the real voice cannot reach its end while a test runs.
        engine::AudioClips::Register({"long", 8000, std::vector<float>(8000 * 30, 0.1f)});
    }
    void TearDown() override {
        if (e) e->DestroyScene();   // the sources release their voices into the living device
        device.reset();             // which uninstalls itself from the engine
        e.reset();
    }
    engine::AudioSource& Source() {
        auto& s = e->scene().CreateObject("Voice").AddComponent<engine::AudioSource>();
        s.clip = "long";
        return s;
    }

    // Left to themselves, members are destroyed in reverse order, the engine before the device.
    // TearDown resets both explicitly to get the order it needs.
    std::unique_ptr<engine::OpenAlDevice> device;
    std::unique_ptr<engine::Engine> e;
};

using State = engine::OpenAlDevice::VoiceState;

}  // namespace

TEST_F(OpenAlDeviceTest, VoicesAreMadeAtFirstPlayAndBuffersOncePerClip) {
    engine::AudioSource& a = Source();
    engine::AudioSource& b = Source();
    // Creating a source costs no voice; the first Play makes it.
    EXPECT_EQ(device->voiceCount(), 0);
    a.Play();
    b.Play();
    // Playing again reuses the voice the source already has, so the count stays at two, and both
    // voices share the one buffer of their common clip.
    a.Play();
    EXPECT_EQ(device->voiceCount(), 2);
    EXPECT_EQ(device->bufferCount(), 1);
    EXPECT_EQ(device->StateOf(a), State::Playing);

    a.volume = 0.25f;
    // A changed volume reaches the voice with the next frame.
    e->Frame(kFrame);
    EXPECT_FLOAT_EQ(device->GainOf(a), 0.25f);

    e->scene().Destroy(b.gameObject());
    e->Frame(kFrame);
    EXPECT_EQ(device->voiceCount(), 1) << "a destroyed source gives its voice back";
}

TEST_F(OpenAlDeviceTest, PitchNearZeroPausesTheVoiceAndRisingPitchResumesIt) {
    engine::AudioSource& s = Source();
    s.Play();
    // Only the pitch value is checked inside the loop: the voice is paused for 0 and below, while
    // the pitch handed to AL stays positive.
    for (float pitch : {0.5f, 0.0f, -1.0f}) {
        s.pitch = pitch;
        e->Frame(kFrame);
        EXPECT_GT(device->PitchOf(s), 0) << "AL refuses a pitch of 0 or less";
    }
    EXPECT_EQ(device->StateOf(s), State::Paused);
    s.pitch = 1;
    e->Frame(kFrame);
    EXPECT_EQ(device->StateOf(s), State::Playing);
    EXPECT_FLOAT_EQ(device->PitchOf(s), 1);

    engine::AudioSource& silentStart = Source();
    silentStart.pitch = 0;
    silentStart.Play();
    // Leaves open which state a source started at pitch 0 is in, as long as it is not sounding.
    EXPECT_NE(device->StateOf(silentStart), State::Playing);
    silentStart.pitch = 1;
    e->Frame(kFrame);
    EXPECT_EQ(device->StateOf(silentStart), State::Playing);
}

TEST_F(OpenAlDeviceTest, StopAndTheTrackedEndStopTheVoice) {
    engine::AudioSource& stopped = Source();
    engine::AudioSource& ended = Source();
    stopped.Play();
    ended.Play();
    ended.pitch = 100;   // 30 s of clip in well under a second of frames
    stopped.Stop();
    EXPECT_EQ(device->StateOf(stopped), State::Stopped);
    // One frame covers 33.3 s of clip at pitch 100, so the source's clock passes the 30 s end in
    // the first frame and must stop the voice itself.
    e->Run(3, 1.0f / 3);
    EXPECT_FALSE(ended.isPlaying());
    EXPECT_EQ(device->StateOf(ended), State::Stopped);
}

TEST_F(OpenAlDeviceTest, ClipsNothingPlayedAreUploadedOneAFrameAfterTheFirstAndLetGoOfTheirFloats) {
    int madeA = 0, madeB = 0;
    // The inner lambda refers to the caller's counter, not to the parameter, so it stays usable
    // after this call returns, as long as the counter lives.
    const auto later = [](int& count) {
        return [&count] {
            ++count;
            return std::vector<float>(800, 0.2f);
        };
    };
    engine::AudioClips::Register(engine::AudioClip::Later("a", 8000, 800, later(madeA)));
    engine::AudioClips::Register(engine::AudioClip::Later("b", 8000, 800, later(madeB)));
    e->Frame(kFrame);
    EXPECT_EQ(madeA + madeB, 0) << "the first frame shows as soon as it can";
    EXPECT_EQ(device->bufferCount(), 0);
    e->Frame(kFrame);
    // The sum is checked because the order in which the two clips are taken is not part of the
    // rule.
    EXPECT_EQ(madeA + madeB, 1) << "one a frame";
    EXPECT_EQ(device->bufferCount(), 1);
    // Two clips are still waiting, one of these and the fixture's, so two frames would do and the
    // third must add nothing.
    e->Run(3, kFrame);
    EXPECT_EQ(madeA, 1);
    EXPECT_EQ(madeB, 1);
    EXPECT_EQ(device->bufferCount(), 3) << "the two, and the fixture's clip";
    // Once a clip is uploaded its samples are forgotten, which keeps the sound from being held
    // twice.
    for (const char* name : {"a", "b"}) EXPECT_FALSE(engine::AudioClips::Find(name)->maker->made()) << name << ": the buffer holds it";

    auto& s = e->scene().CreateObject("Voice").AddComponent<engine::AudioSource>();
    s.clip = "a";
    s.Play();
    EXPECT_EQ(device->StateOf(s), State::Playing);
    EXPECT_EQ(madeA, 1) << "played from its buffer, not made again";
    EXPECT_EQ(device->bufferCount(), 3);
}

TEST_F(OpenAlDeviceTest, AClipStillToBeMadeThatTheFirstFrameStartsGetsItsVoiceAtTheNextFrameInStepWithItsSource) {
    int made = 0;
    for (const char* name : {"music", "tune"}) {
        engine::AudioClips::Register(engine::AudioClip::Later(name, 8000, 8000 * 30, [&made] {
            ++made;
            return std::vector<float>(8000 * 30, 0.1f);
        }));
    }
    auto& music = e->scene().CreateObject("Music").AddComponent<engine::AudioSource>();
    music.clip = "music";
    music.loop = true;
    auto& stopped = e->scene().CreateObject("Tune").AddComponent<engine::AudioSource>();
    stopped.clip = "tune";
    e->Frame(kFrame);   // the first frame: what starts in it waits for the next
    music.Play();
    stopped.Play();
    EXPECT_EQ(made, 0) << "the first frame makes no sound";
    EXPECT_EQ(device->StateOf(music), State::None);
    // Stopped while it has no voice yet. The pending start has to be dropped, or the next frame
    // would make the tune for nothing.
    stopped.Stop();

    e->Frame(kFrame);
    EXPECT_EQ(made, 1) << "the music, and not the tune stopped before it could start";
    EXPECT_EQ(device->StateOf(music), State::Playing);
    EXPECT_EQ(device->StateOf(stopped), State::None);
    // The clock has moved one frame, 0.125 s, before the voice exists, so the voice must start at
    // that offset and not at 0. The small tolerance allows for rounding.
    EXPECT_GE(device->SecondsOf(music), kFrame * 0.99f) << "the voice starts where the source's clock stands";
    // The voice runs in real time, unlike the source's clock, so a slow machine gets up to two
    // seconds of slack.
    EXPECT_LT(device->SecondsOf(music), kFrame + 2.0f);
    EXPECT_DOUBLE_EQ(music.time(), kFrame);
}
