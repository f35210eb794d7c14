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
// it never waits forever. Pictures are scaled down to at most kMaxPictureSide pixels a side.
//
// What opens: a regular file (the file protocol only, so no file can name another file or an
// address) in an MP4/MOV or Matroska/WebM container, its video H.264, VP9 or AV1 (the last two
// where this machine's FFmpeg decodes them) of at most kMaxSourceSide pixels a side and
// kMaxSourcePixels in all. Playlists (HLS, concat lists) and pictures (PNG, JPEG, also inside a MOV)
// are refused while the container's header is read, before any decoder starts; the declared size
// is checked before the decoder opens, and the decoder refuses a larger picture than declared.
// Each frame update spends at most kPacketsPerUpdate packets and two full-size pictures' worth of
// decoding on the clip, and scales at most one picture: a clip that cannot keep up plays slower
// and skips ahead, it never holds the frame.
//
// Checking a downloaded file: a Check does what Prepare does (open, first picture, its
// conversion), a share each Step, within kCheckTimeoutSeconds of real time.
//
//   engine::VideoPlayer::Check check(path);
//   while (!check.Step()) co_await engine::NextFrame();
//   if (!check.ok()) engine::Log::Warning(check.error());
//
// Headless there is no interface renderer: frames are decoded all the same (the picture is in
// frame()), only not handed over for drawing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace engine {

struct VideoContext;

class VideoPlayer final : public Behaviour {
public:
    static constexpr float kPrepareTimeoutSeconds = 5;   ///< a promotion clip opens in well under a second
    static constexpr int kMaxPictureSide = 512;          ///< pixels; a thumbnail needs no more
    static constexpr int kMaxSourceSide = 1920;          ///< pixels a side of a clip as stored
    /// Pixels of a clip's picture as stored: 1080p either way up, with H.264's padding to 1088.
    static constexpr long long kMaxSourcePixels = 1920LL * 1088;
    static constexpr float kCheckTimeoutSeconds = 2;     ///< real seconds a Check may take in all
    /// Packets read in one frame update at most: enough to catch up a 60 fps clip on a 30 fps
    /// frame, few enough that a damaged file cannot hold a frame for long.
    static constexpr int kPacketsPerUpdate = 48;

    class Check;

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

    /// Runs a Check of `path` to its end now (a few milliseconds for a short clip, never more than
    /// kCheckTimeoutSeconds): true when it plays; false with `error` set otherwise. A frame loop
    /// uses a Check instead, a step a frame.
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
    VideoContext* context_ = nullptr;   // the engine it was made under, which lists it
};

/// Whether a file would play, judged a share at a time: for a downloaded file before it replaces a
/// good one. Plays by the same rules as VideoPlayer (it is the same opening and decoding).
class VideoPlayer::Check {
public:
    /// Starts a check of `path`; nothing is read before the first Step. The real-time budget
    /// (seconds) starts now.
    explicit Check(std::string path, float timeoutSeconds = kCheckTimeoutSeconds);
    ~Check();
    Check(const Check&) = delete;
    Check& operator=(const Check&) = delete;

    /// One frame's share of the work (the header, or a few packets). True once the check has
    /// ended; ok() and error() are valid from then on. Further calls do nothing.
    bool Step();
    bool ok() const;                     ///< a picture decoded and converted (valid once ended)
    const std::string& error() const;    ///< why not (valid once ended, empty when ok)

private:
    std::unique_ptr<Local> local_;
    std::string path_;
    float timeoutSeconds_;
    bool ended_ = false;
    bool ok_ = false;
};

}  // namespace engine
