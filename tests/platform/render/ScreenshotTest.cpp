/*
 * Follows a picture from raw bottom-up RGBA pixels to a PNG file on disk. A tiny fixed image is
 * converted to top-down RGB, encoded, written, and read back both byte by byte and through
 * stb_image as an independent decoder. The remaining tests cover replacing an existing file and
 * the failing cases, where a message must be given. Each test works in its own temporary
 * directory, made before it and removed after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/Screenshot.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;
using engine::Screenshot;

// A 3×2 picture as glReadPixels returns it: bottom row first, RGBA.
Screenshot SmallPicture() {
    // Every pixel has a different colour and alpha, so a swapped row, a mirrored column or an
    // alpha byte left in place changes the result.
    const uint8_t rgba[] = {
        // bottom row: red, green, blue
        255, 0, 0, 10, 0, 255, 0, 20, 0, 0, 255, 30,
        // top row: white, black, grey
        255, 255, 255, 40, 0, 0, 0, 50, 128, 128, 128, 60,
    };
    return Screenshot::FromBottomUpRgba(rgba, 3, 2);
}

std::vector<uint8_t> ReadFile(const fs::path& p) {
    // Binary mode keeps bytes such as the line endings in the PNG signature unaltered on every
    // platform. A file that can't be opened reads as an empty vector.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("beamup_shot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted earlier run may have left under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Owner permissions are restored first, as a directory without them could not be emptied.
        // The error-code overloads keep a failed clean-up from throwing out of the teardown.
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(ScreenshotTest, ReadBackRowsAreFlippedAndAlphaDropped) {
    const Screenshot shot = SmallPicture();
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot.rgb, (std::vector<uint8_t>{255, 255, 255, 0, 0, 0, 128, 128, 128,   // top row first
                                              255, 0, 0, 0, 255, 0, 0, 0, 255}));
    EXPECT_TRUE(Screenshot::FromBottomUpRgba(nullptr, 3, 2).empty());
    const uint8_t one[4] = {1, 2, 3, 4};
    // A zero width gives an empty picture even though the pixel pointer is valid.
    EXPECT_TRUE(Screenshot::FromBottomUpRgba(one, 0, 1).empty());
}

TEST_F(ScreenshotTest, ThePngIsA24BitPictureOfTheSameSizeAndPixels) {
    const fs::path path = dir / "shared_img.png";
    std::string error;
    ASSERT_TRUE(SmallPicture().WritePng(path.string(), error)) << error;
    const std::vector<uint8_t> bytes = ReadFile(path);
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 length, 4 type, 13 data and 4
    // checksum. The check is fatal because the lines below index into that range.
    ASSERT_GT(bytes.size(), 33u);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    // IHDR: width and height big-endian, bit depth 8, colour type 2 (RGB, no alpha).
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    // Bytes 0, 0, 0, 3 combine to 3, the width; a little-endian writer would give 3 << 24.
    EXPECT_EQ((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19], 3);
    EXPECT_EQ((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23], 2);
    EXPECT_EQ(bytes[24], 8);
    EXPECT_EQ(bytes[25], 2);

    int w = 0, h = 0, channels = 0;
    // The final 0 asks stb_image to keep the file's own channel count, so `channels` and the pixel
    // data show whether alpha was stored.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 0);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(channels, 3);
    EXPECT_EQ(std::vector<uint8_t>(decoded, decoded + w * h * 3), SmallPicture().rgb);
    stbi_image_free(decoded);
}

TEST_F(ScreenshotTest, ANewPictureReplacesTheOldFile) {
    const fs::path path = dir / "shot.png";
    std::ofstream(path) << "an older, longer file that must not survive in part";
    std::string error;
    ASSERT_TRUE(SmallPicture().WritePng(path.string(), error)) << error;
    // Comparing the whole file catches any tail of the old text, and also requires that encoding
    // the same picture twice gives the same bytes.
    EXPECT_EQ(ReadFile(path), SmallPicture().EncodePng());
    EXPECT_FALSE(fs::exists(path.string() + ".part"));
}

TEST_F(ScreenshotTest, UnwritablePlacesFailWithAMessageAndLeaveNothingBehind) {
    std::string error;
    EXPECT_FALSE(SmallPicture().WritePng((dir / "missing" / "shot.png").string(), error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // Cleared before each attempt so that an earlier message can't satisfy the check.
    error.clear();
    EXPECT_FALSE(SmallPicture().WritePng(dir.string(), error)) << "a directory is not a file";
    EXPECT_FALSE(error.empty());

    error.clear();
    // An empty picture is refused even though the directory is writable, and no file may be
    // created for it.
    EXPECT_FALSE(Screenshot{}.WritePng((dir / "empty.png").string(), error));
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(Screenshot{}.EncodePng().empty());
}

}  // namespace
