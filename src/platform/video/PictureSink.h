#pragma once
// PictureSink: where decoded video frames go to be drawn. The video player sits below the renderer
// and cannot name it; the interface renderer implements this and registers itself while it is
// installed, so a headless run (no sink) decodes nothing it would have to show.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class PictureSink {
public:
    /// Hands over an RGBA picture (width × height × 4 bytes, top row first) under `name`,
    /// replacing any earlier one. False, with nothing changed, when the size and bytes disagree.
    virtual bool SetPicture(const std::string& name, int width, int height, std::span<const uint8_t> rgba) = 0;
    /// Forgets a name (absent names are fine).
    virtual void RemoveTexture(const std::string& name) = 0;
    /// The name is known.
    virtual bool HasTexture(const std::string& name) const = 0;

    /// The registered sink, or nullptr (headless, or no interface renderer installed).
    static PictureSink* Current();
    /// Registers `sink` (nullptr: none). The interface renderer does this on install and uninstall.
    static void SetCurrent(PictureSink* sink);

protected:
    ~PictureSink() = default;
};

}  // namespace engine
