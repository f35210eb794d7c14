#pragma once
// Screenshot: a picture of the screen, 24-bit RGB (8 bits a channel, no alpha), rows top first,
// and its PNG encoding. The renderer fills one from the drawn frame (Renderer::CaptureScreen, or
// deferred with Renderer::RequestScreenshot); the share flow and the script driver write it out.
//
//   engine::Screenshot shot;
//   if (renderer->CaptureScreen(shot) && !shot.WritePng(path, error)) engine::Log::Error(error);

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;   ///< width × height × 3 bytes, the top row first

    /// From RGBA rows read bottom row first (as glReadPixels returns them): flips and drops alpha.
    /// An empty picture when the sizes do not match the bytes given.
    static Screenshot FromBottomUpRgba(const uint8_t* rgba, int width, int height);

    bool empty() const { return width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3; }
    /// The PNG file's bytes; empty when the picture is empty.
    std::vector<uint8_t> EncodePng() const;
    /// Writes the PNG to `path`, replacing any file there. False with `error` set (the file left
    /// as it was, or removed when half-written) when the picture is empty or the file cannot be written.
    bool WritePng(const std::string& path, std::string& error) const;
};

}  // namespace engine
