#pragma once
// VideoPlayer: plays a local video file into an RGBA picture that a RawImage shows by name — the
// promotion thumbnail. FFmpeg demuxes and decodes, swscale turns each frame into RGBA; the work is
// done a few packets at a time in the Engine's services phase of each frame (DecodeAll), before
// any behaviour updates, paced by game time. A player decodes while it is enabled and its object
// active, from the frame after the one it was made in.
//
//   auto& player = rawImageObject.AddComponent<engine::VideoPlayer>();
//   player.playOnAwake = false;
//   player.url = path;                  // a file in the persistent folder
//   player.isLooping = true;
//   player.Prepare();
//   co_await engine::WaitUntil([&] { return player.isPrepared() || player.failed(); });
//   rawImage.texture = player.texture;  // frames reach the interface renderer under this name
//   player.Play();
//
// Preparing opens the file and decodes the first frame over the next frames. It ends in
// isPrepared() or failed(): a file that is not a video (or has no video stream, or cannot be
// read) fails at once with error() set; one that yields no picture within prepareTimeoutSeconds
// (kPrepareTimeoutSeconds by default, real seconds) gives up the same way, so a caller waiting for
// it never waits forever. Pictures are scaled down to at most kMaxPictureSide pixels a side, so a
// file announcing a huge size costs no more than a small one.
//
// Headless there is no interface renderer: frames are decoded all the same (the picture is in
// frame()), only not handed over for drawing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace engine {

class VideoPlayer final : public Behaviour {
public:
    static constexpr float kPrepareTimeoutSeconds = 5;   ///< a promotion clip opens in well under a second
    static constexpr int kMaxPictureSide = 512;          ///< pixels; a thumbnail needs no more

    VideoPlayer();
    ~VideoPlayer() override;

    // ---- settings, before Prepare or Play ----
    bool playOnAwake = true;             ///< Play() as the object wakes (needs url set by then)
    std::string url;                     ///< path of a local video file
    bool isLooping = false;              ///< start over at the end instead of stopping
    float prepareTimeoutSeconds = kPrepareTimeoutSeconds;
    std::string texture;                 ///< the picture's name for RawImage::texture; unique per player

    // ---- control ----
    /// Starts opening url (again, if it was open or had failed). Progress happens in later frames.
    void Prepare();
    /// Plays from the current position; prepares first when needed.
    void Play();
    /// Keeps the position and the last picture; Play resumes.
    void Pause();
    /// Stops and closes the file (the last picture stays in frame()).
    void Stop();

    /// Advances every player of `scene` by this frame (the Engine's services phase).
    static void DecodeAll(const Scene& scene);

    /// Opens `path` and decodes its first picture now (a few milliseconds for a short clip): true
    /// when it plays; false with `error` set otherwise. For checking a downloaded file before it
    /// replaces a good one.
    static bool CanPlay(const std::string& path, std::string& error);

    // ---- state ----
    bool isPrepared() const;             ///< opened and the first picture decoded
    bool isPlaying() const;
    bool failed() const;                 ///< preparing failed or timed out; error() says why
    const std::string& error() const;
    int width() const;                   ///< of the picture, pixels (0 before the first)
    int height() const;
    /// The current picture, width × height × 4 bytes, top row first; empty before the first.
    const std::vector<uint8_t>& frame() const;
    long long framesDecoded() const;     ///< pictures produced since Prepare (counts across loops)
    int loopsCompleted() const;          ///< times playback started over
    double time() const;                 ///< seconds into the clip of the current picture

protected:
    void Awake() override;

private:
    void Decode();

    struct Local;
    std::unique_ptr<Local> local_;
};

}  // namespace engine
