// VideoPlayer on a generated clip and on files that are not videos, in a headless engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/video/VideoPattern.h"
#include "platform/video/VideoPlayer.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own engine and a folder holding one known good clip. TearDown runs before
// the members are destroyed, so the folder is removed while the engine and its players still
// exist.
class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("video-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        clip = (dir / "clip.mp4").string();
        std::string error;
        // 24 pictures at 12 a second: a two-second clip.
        ASSERT_TRUE(engine::VideoPattern::Write(clip, {160, 120, 24, 12}, error)) << error;
    }
    void TearDown() override { fs::remove_all(dir); }

    // With playOnAwake off, playback waits for the test's own Play call, made after the path and
    // looping are set. The player belongs to the scene and stays there until the engine goes, so a
    // test that makes several keeps them all running.
    engine::VideoPlayer& MakePlayer(const std::string& path, bool loop) {
        auto& p = e.scene().CreateObject("Video").AddComponent<engine::VideoPlayer>();
        p.playOnAwake = false;
        p.url = path;
        p.isLooping = loop;
        return p;
    }
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = (dir / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete before its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string WriteClip(const std::string& name, engine::VideoPattern::Desc desc) {
        const std::string path = (dir / name).string();
        std::string error;
        // The ASSERT macros return without a value and so can't be used in a function that returns
        // a string; a failed write is recorded here and the path is still returned.
        EXPECT_TRUE(engine::VideoPattern::Write(path, desc, error)) << error;
        return path;
    }
    std::string WritePicture(const std::string& name, int width, int height) {
        const std::string path = (dir / name).string();
        std::string error;
        EXPECT_TRUE(engine::VideoPattern::WritePicture(path, width, height, error)) << error;
        return path;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    /// A clip whose MP4 header (the avc1 sample entry) declares `width` × `height` while its H.264
    /// stream holds pictures of another size.
    std::string WriteMisdeclaredClip(const std::string& name, engine::VideoPattern::Desc desc, int width, int height) {
        // The clip is written and read back under the same name that the patched bytes are saved
        // to at the end, so only the altered file remains.
        std::string bytes = ReadFile(WriteClip(name, desc));
        const size_t entry = bytes.find("avc1");
        EXPECT_NE(entry, std::string::npos);
        // After the type: 6 reserved bytes, the data reference index, 16 bytes of zeros, then the
        // picture's width and height, 16 bits each, big-endian.
        const size_t at = entry + 4 + 6 + 2 + 16;
        // High byte first: a width of 160 is stored as 0x00 0xA0 and a height of 120 as 0x00 0x78.
        // Only these four bytes change, so every offset elsewhere in the file stays valid.
        bytes[at] = static_cast<char>(width >> 8);
        bytes[at + 1] = static_cast<char>(width & 0xff);
        bytes[at + 2] = static_cast<char>(height >> 8);
        bytes[at + 3] = static_cast<char>(height & 0xff);
        return WriteFile(name, bytes);
    }

    engine::Engine e;
    fs::path dir;
    std::string clip;
};

TEST_F(VideoPlayerTest, ALoopingClipKeepsProducingPicturesPacedByGameTime) {
    engine::VideoPlayer& player = MakePlayer(clip, true);
    player.Play();
    e.Run(3, 1.0f / 60);
    ASSERT_TRUE(player.isPrepared()) << player.error();
    EXPECT_EQ(player.width(), 160);
    EXPECT_EQ(player.height(), 120);
    // Four bytes a pixel with no padding between rows: 160 × 120 × 4 = 76800.
    EXPECT_EQ(player.frame().size(), 160u * 120 * 4);
    // Five seconds of game time: about 60 pictures, two and a half runs through the clip.
    e.Run(300, 1.0f / 60);
    // With the first three frames, 303 frames at 1/60 s make 5.05 s, or about 60 pictures at 12 a
    // second. Two full runs take 48 of them. The bounds of 50 and 70 leave room for start-up and
    // rounding, and a time below 2.0 shows that the clock starts again with each run.
    EXPECT_TRUE(player.isPlaying());
    EXPECT_GE(player.loopsCompleted(), 2);
    EXPECT_GE(player.framesDecoded(), 50);
    EXPECT_LE(player.framesDecoded(), 70);   // paced, not raced
    EXPECT_LT(player.time(), 2.0);
}

TEST_F(VideoPlayerTest, AClipPlayedOnceStopsAtItsEnd) {
    engine::VideoPlayer& player = MakePlayer(clip, false);
    player.Play();
    // Four seconds of game time, twice the clip's length, so the end is well past. The count must
    // then be exactly 24: no picture lost at the end and none decoded again.
    e.Run(240, 1.0f / 60);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.loopsCompleted(), 0);
    EXPECT_EQ(player.framesDecoded(), 24);
}

TEST_F(VideoPlayerTest, FilesThatAreNotVideosFailCleanly) {
    std::string bytes;
    {
        // The good clip's bytes are the raw material for the truncated and the corrupted cases
        // below.
        std::ifstream in(clip, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* what;
        std::string path;
    };
    // Every file is named .mp4, so the name can't give the answer. The size cases each break one
    // limit: 2400 × 200 is too long on one side but has only 480000 pixels, while 1600 × 1600
    // keeps both sides under 1920 yet has 2560000 pixels against 2073600 for 1080p. The playlist
    // and the concat list name a clip that does exist and play, so their refusal can't be put down
    // to a missing target.
    const Case cases[] = {
        {"text", WriteFile("text.mp4", "this is plain text, not a video at all\n")},
        {"an HTML error page", WriteFile("page.mp4", "<html><body>404 Not Found</body></html>")},
        {"an empty file", WriteFile("empty.mp4", "")},
        {"the first half of a clip", WriteFile("half.mp4", bytes.substr(0, bytes.size() / 2))},
        {"random bytes after a real header", WriteFile("garbage.mp4", bytes.substr(0, 64) + std::string(4000, '\x5a'))},
        {"a missing file", (dir / "missing.mp4").string()},
        {"no file at all", ""},
        {"a folder", dir.string()},
        {"a small PNG picture", WritePicture("small.mp4", 64, 64)},
        {"a PNG picture of 15000 × 15000", WritePicture("huge.mp4", 15000, 15000)},
        {"an H.264 clip wider than 1920", WriteClip("wide.mp4", {2400, 200, 2, 12})},
        {"an H.264 clip taller than 1920", WriteClip("tall.mp4", {200, 2400, 2, 12})},
        {"an H.264 clip of more pixels than 1080p", WriteClip("square.mp4", {1600, 1600, 2, 12})},
        {"a clip whose header declares less than its pictures hold", WriteMisdeclaredClip("lie.mp4", {2400, 200, 2, 12}, 160, 120)},
        {"an HLS playlist naming a clip outside its folder",
         WriteFile("list.mp4", "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n" + clip + "\n#EXT-X-ENDLIST\n")},
        {"a concat list naming the clip beside it", WriteFile("concat.mp4", "ffconcat version 1.0\nfile clip.mp4\n")},
    };
    // Each file must be refused twice, by the check made beforehand and by a player that was never
    // told of that check. The player has to end in a failed state with a message and no picture,
    // even though it was asked to loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(engine::VideoPlayer::CanPlay(c.path, error));
        EXPECT_FALSE(error.empty());
        engine::VideoPlayer& player = MakePlayer(c.path, true);
        player.Play();
        e.Run(10, 1.0f / 60);
        EXPECT_TRUE(player.failed());
        EXPECT_FALSE(player.isPrepared());
        EXPECT_FALSE(player.isPlaying());
        EXPECT_FALSE(player.error().empty());
        EXPECT_TRUE(player.frame().empty());
    }
    // The untouched clip must still pass, which shows that the refusals above come from the files
    // and not from a check that refuses everything.
    std::string error;
    EXPECT_TRUE(engine::VideoPlayer::CanPlay(clip, error)) << error;
}

TEST_F(VideoPlayerTest, ClipsUpToFullHdEitherWayUpPlayScaledToTheThumbnail) {
    struct Case {
        const char* what;
        engine::VideoPattern::Desc desc;
        int width, height;   // of the picture handed on
    };
    // The longer side is brought down to 512 and the other follows in proportion: 1920 to 512 is a
    // factor of 4/15, so 1080 becomes 288 and 64 becomes 17.07, kept as 17. A clip already smaller
    // than that is not enlarged.
    const Case cases[] = {
        {"a small clip, as it is", {160, 120, 2, 12}, 160, 120},
        {"landscape 1920 × 1080", {1920, 1080, 2, 12}, 512, 288},
        {"portrait 1080 × 1920", {1080, 1920, 2, 12}, 288, 512},
        {"1920 a side, thin", {1920, 64, 2, 12}, 512, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteClip("fits.mp4", c.desc);
        std::string error;
        EXPECT_TRUE(engine::VideoPlayer::CanPlay(path, error)) << error;
        engine::VideoPlayer& player = MakePlayer(path, true);
        player.Play();
        e.Run(5, 1.0f / 60);
        ASSERT_TRUE(player.isPrepared()) << player.error();
        EXPECT_EQ(player.width(), c.width);
        EXPECT_EQ(player.height(), c.height);
    }
}

TEST_F(VideoPlayerTest, ACheckIsSpreadOverStepsAndEndsOnce) {
    engine::VideoPlayer::Check good(clip);
    // Step returns true once the check has ended, and the loop counts only the calls that returned
    // false. Starting at 1 adds the last call, so steps is the total number of calls.
    int steps = 1;
    while (!good.Step()) ++steps;
    EXPECT_GT(steps, 1) << "the header and the first picture came in one step";
    EXPECT_TRUE(good.ok()) << good.error();
    // Stepping a finished check again must report the end again and leave its verdict as it was.
    EXPECT_TRUE(good.Step());
    EXPECT_TRUE(good.ok());

    engine::VideoPlayer::Check bad(WriteFile("text.mp4", "not a clip"));
    while (!bad.Step()) {
    }
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(bad.error().empty());

    // A check out of time ends refused, whatever the file.
    engine::VideoPlayer::Check late(clip, 0);
    // The limit is zero, so this pause makes sure that time has run out before the first step. The
    // clip is the same one that passed above, which leaves the time limit as the only reason to
    // refuse it.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    while (!late.Step()) {
    }
    EXPECT_FALSE(late.ok());
    EXPECT_NE(late.error().find("no picture within"), std::string::npos) << late.error();
}

TEST_F(VideoPlayerTest, AClipTooFastForTheFrameScalesOnePictureAFrameAndSkipsAhead) {
    // 48 pictures a second shown on 10 frames a second: about five pictures fall due each frame.
    engine::VideoPlayer& player = MakePlayer(WriteClip("fast.mp4", {160, 120, 96, 48}), true);
    // At 0.1 s a frame and 48 pictures a second, 4.8 pictures fall due each frame. The clip's 96
    // pictures last two seconds.
    player.Play();
    e.Run(3, 0.1f);
    ASSERT_TRUE(player.isPrepared()) << player.error();
    double lastTime = player.time();
    bool advanced = false;
    for (int frame = 0; frame < 15; ++frame) {
        const long long before = player.framesDecoded();
        e.Frame(0.1f);
        // The count is compared frame by frame, since a total over the whole run could hide a
        // burst of several pictures in one frame.
        EXPECT_LE(player.framesDecoded(), before + 1) << "frame " << frame;
        // One step forward is enough to set the flag, and it is never cleared, because a looping
        // clip's time may also fall back to the start.
        advanced = advanced || player.time() > lastTime;
        lastTime = player.time();
    }
    EXPECT_TRUE(advanced);
    EXPECT_TRUE(player.isPlaying());
}

}  // namespace
