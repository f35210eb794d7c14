#pragma once
// VideoPattern: writes a short generated clip — colour bars with a white square sweeping across —
// as an MP4 file (MPEG-4 part 2, FFmpeg's own encoder, so no codec package beyond FFmpeg's is
// needed). The local promotion service serves it; tests play it. Development aid, not game code.
//
//   std::string error;
//   engine::VideoPattern::Write(path, {.width = 160, .height = 120, .frames = 24}, error);

#include <string>

namespace engine {

class VideoPattern {
public:
    VideoPattern() = delete;

    struct Desc {
        int width = 160;    ///< pixels, even
        int height = 120;   ///< pixels, even
        int frames = 24;
        int fps = 12;
    };

    /// Writes the clip to `path` (replacing it). False with `error` set when it cannot be written.
    static bool Write(const std::string& path, const Desc& desc, std::string& error);
};

}  // namespace engine
