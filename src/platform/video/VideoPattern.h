#pragma once
// VideoPattern: writes a short generated clip — colour bars with a white square sweeping across —
// as an MP4 file with H.264 (libx264 through Debian's libavcodec; constrained baseline, yuv420p), the
// form a promotion clip takes, so the same file plays in the desktop player and in a browser's video
// element. (FFmpeg's own MPEG-4 Part 2 encoder needs no extra library, but browsers do not play
// that.) The local promotion service serves it; tests play it. Development aid, not game code.
//
//   std::string error;
//   engine::VideoPattern::Write(path, {.width = 160, .height = 120, .frames = 24}, error);
//   engine::VideoPattern::WritePicture(path, 15000, 15000, error);   // a PNG that is not a clip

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

    /// Writes the clip to `path` (replacing it). False with `error` set when it cannot be written,
    /// also when this FFmpeg has no libx264 encoder.
    static bool Write(const std::string& path, const Desc& desc, std::string& error);
    /// Writes a plain grey PNG picture of width × height pixels to `path` (replacing it): a
    /// picture of 15000 × 15000 is a few hundred KiB, the shape of a file that must never pass as a
    /// clip. False with `error` set when it cannot be written.
    static bool WritePicture(const std::string& path, int width, int height, std::string& error);
};

}  // namespace engine
