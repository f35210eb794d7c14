// The FFmpeg loader when the system's libraries are not what the build expects: it must say which
// file or function is missing and hand back no table, so a player fails instead of calling null.
#include <gtest/gtest.h>

#include "platform/video/FfmpegLibrary.h"

namespace {

TEST(FfmpegLibraryTest, NamesWhatIsMissing) {
    engine::FfmpegLibrary table;
    std::string error;

    engine::FfmpegLibrary::Names absent;
    absent.avcodec = "libavcodec.so.0-not-installed";
    EXPECT_FALSE(engine::FfmpegLibrary::Load(absent, table, error));
    EXPECT_NE(error.find("libavcodec.so.0-not-installed"), std::string::npos) << error;
    EXPECT_EQ(table.avcodec_open2, nullptr);

    // A library that loads but lacks the functions asked of it (an older or a stripped build).
    engine::FfmpegLibrary::Names wrong;
    wrong.avformat = wrong.avutil;
    error.clear();
    EXPECT_FALSE(engine::FfmpegLibrary::Load(wrong, table, error));
    EXPECT_NE(error.find(wrong.avutil + " has no av_find_best_stream"), std::string::npos) << error;
    EXPECT_EQ(table.avformat_open_input, nullptr);
}

}  // namespace
