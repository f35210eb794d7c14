// VideoPlayer on a generated clip and on files that are not videos, in a headless engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/video/VideoPattern.h"
#include "platform/video/VideoPlayer.h"

namespace {

namespace fs = std::filesystem;

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        dir = fs::temp_directory_path() / ("video-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        clip = (dir / "clip.mp4").string();
        std::string error;
        // 24 pictures at 12 a second: a two-second clip.
        ASSERT_TRUE(engine::VideoPattern::Write(clip, {160, 120, 24, 12}, error)) << error;
    }
    void TearDown() override { fs::remove_all(dir); }

    engine::VideoPlayer& MakePlayer(const std::string& path, bool loop) {
        auto& p = e.scene().CreateObject("Video").AddComponent<engine::VideoPlayer>();
        p.playOnAwake = false;
        p.url = path;
        p.isLooping = loop;
        return p;
    }
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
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
    EXPECT_EQ(player.frame().size(), 160u * 120 * 4);
    // Five seconds of game time: about 60 pictures, two and a half runs through the clip.
    e.Run(300, 1.0f / 60);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_GE(player.loopsCompleted(), 2);
    EXPECT_GE(player.framesDecoded(), 50);
    EXPECT_LE(player.framesDecoded(), 70);   // paced, not raced
    EXPECT_LT(player.time(), 2.0);
}

TEST_F(VideoPlayerTest, AClipPlayedOnceStopsAtItsEnd) {
    engine::VideoPlayer& player = MakePlayer(clip, false);
    player.Play();
    e.Run(240, 1.0f / 60);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.loopsCompleted(), 0);
    EXPECT_EQ(player.framesDecoded(), 24);
}

TEST_F(VideoPlayerTest, FilesThatAreNotVideosFailCleanly) {
    std::string bytes;
    {
        std::ifstream in(clip, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"text", WriteFile("text.mp4", "this is plain text, not a video at all\n")},
        {"an HTML error page", WriteFile("page.mp4", "<html><body>404 Not Found</body></html>")},
        {"an empty file", WriteFile("empty.mp4", "")},
        {"the first half of a clip", WriteFile("half.mp4", bytes.substr(0, bytes.size() / 2))},
        {"random bytes after a real header", WriteFile("garbage.mp4", bytes.substr(0, 64) + std::string(4000, '\x5a'))},
        {"a missing file", (dir / "missing.mp4").string()},
        {"no file at all", ""},
    };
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
    std::string error;
    EXPECT_TRUE(engine::VideoPlayer::CanPlay(clip, error)) << error;
}

}  // namespace
