/*
 * Turns bottom-up RGBA pixels into a top-first RGB picture, encodes it as PNG in memory and writes
 * it to disk. WritePng relies on EncodePng, which has stb_image_write pass its output to
 * AppendBytes. An empty vector from EncodePng means there is no PNG to write.
 */
#include "platform/render/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO   // files are written here, so that a failed write is noticed and reported
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// The stb write callback: `context` is the vector EncodePng passed in, and bytes are appended so
// that output arriving in several chunks stays whole.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

Screenshot Screenshot::FromBottomUpRgba(const uint8_t* rgba, int width, int height) {
    Screenshot shot;
    if (!rgba || width <= 0 || height <= 0) return shot;
    shot.width = width;
    shot.height = height;
    shot.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // With height 3, picture row 0 reads source row 2. The cast to size_t comes first so the
        // byte offset is not multiplied out in int.
        const uint8_t* src = rgba + static_cast<size_t>(height - 1 - y) * width * 4;
        uint8_t* dst = shot.rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return shot;
}

std::vector<uint8_t> Screenshot::EncodePng() const {
    std::vector<uint8_t> png;
    if (empty()) return png;
    // The stride of width * 3 says rows are packed without padding. Clearing on failure keeps
    // partial output from passing for a PNG.
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 3, rgb.data(), width * 3)) png.clear();
    return png;
}

bool Screenshot::WritePng(const std::string& path, std::string& error) const {
    if (empty()) {
        error = "screenshot: the picture is empty";
        return false;
    }
    const std::vector<uint8_t> png = EncodePng();
    if (png.empty()) {
        error = "screenshot: PNG encoding failed";
        return false;
    }
    // Written beside the target and renamed over it, so a failed write never leaves a truncated
    // picture where the previous one was.
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "screenshot: cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose flushes what is still buffered, so a write error may show only here. It runs even
    // after a short write, so the file is closed before it is removed.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = "screenshot: writing '" + path + "' failed";
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "screenshot: cannot replace '" + path + "': " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
