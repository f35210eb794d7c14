// The browser's VideoPlayer: the clip plays in a muted <video> element of the page (the browser's
// own decoders: H.264, VP9 and AV1 in MP4 or WebM), and each frame update copies the picture it
// shows, scaled to at most kMaxPictureSide a side, into the RGBA frame the interface draws. The
// file is read from the virtual file system and handed to the element as a blob, so what plays is
// exactly what was stored. The element plays in real time; a paused game does not hold it.
//
// A Check opens the file the same way and ends once the element has decoded a first picture, or
// has refused the file, or the time is up. CanPlay, which would have to wait for the page's events
// inside one call, cannot run in a browser: it answers false and says so.
#include "platform/video/VideoPlayer.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/video/PictureSink.h"
#include "platform/video/VideoContext.h"

namespace engine {

namespace {

// clang-format off
EM_JS(int, beamup_video_open, (const unsigned char* data, int size, int maxSide, double maxPixels), {
    const table = Module.beamupVideo || (Module.beamupVideo = { next: 1, players: new Map() });
    const id = table.next++;
    const v = document.createElement("video");
    const p = { video: v, url: URL.createObjectURL(new Blob([HEAPU8.slice(data, data + size)])), state: 0, error: "",
                canvas: null, lastTime: -1 };
    table.players.set(id, p);
    v.muted = true;
    v.playsInline = true;
    v.preload = "auto";
    v.addEventListener("loadeddata", () => {
        if (p.state !== 0) return;
        const w = v.videoWidth, h = v.videoHeight;
        if (!w || !h) { p.state = 2; p.error = "not a video: no picture could be decoded"; return; }
        if (w > maxSide || h > maxSide || w * h > maxPixels) {
            p.state = 2; p.error = "not a promotion clip: " + w + "x" + h + " pixels is larger than allowed"; return;
        }
        p.state = 1;
    });
    v.addEventListener("error", () => {
        if (p.state === 2) return;
        p.state = 2;
        p.error = "not a video the browser plays" + (v.error && v.error.message ? " (" + v.error.message + ")" : "");
    });
    v.src = p.url;
    v.load();
    return id;
});

EM_JS(int, beamup_video_state, (int id), {
    const p = Module.beamupVideo && Module.beamupVideo.players.get(id);
    return p ? p.state : 2;
});

EM_JS(char*, beamup_video_error, (int id), {
    const p = Module.beamupVideo && Module.beamupVideo.players.get(id);
    const text = p ? p.error : "the video was closed";
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});

EM_JS(void, beamup_video_source_size, (int id, int* w, int* h), {
    const p = Module.beamupVideo.players.get(id);
    HEAP32[w >> 2] = p ? p.video.videoWidth : 0;
    HEAP32[h >> 2] = p ? p.video.videoHeight : 0;
});

EM_JS(void, beamup_video_play, (int id, int loop, int play), {
    const p = Module.beamupVideo && Module.beamupVideo.players.get(id);
    if (!p) return;
    p.video.loop = !!loop;
    if (play) p.video.play().catch(() => {});
    else p.video.pause();
});

// Copies the element's picture into `rgba` (w x h); the clip's seconds, or -1 when the picture has
// not changed since the last copy. Ended clips that do not loop answer -2.
EM_JS(double, beamup_video_copy, (int id, unsigned char* rgba, int w, int h), {
    const p = Module.beamupVideo && Module.beamupVideo.players.get(id);
    if (!p || p.state !== 1) return -1;
    const v = p.video;
    if (v.currentTime === p.lastTime) return v.ended ? -2 : -1;
    if (!p.canvas) {
        p.canvas = document.createElement("canvas");
        p.canvas.width = w;
        p.canvas.height = h;
        p.context = p.canvas.getContext("2d", { willReadFrequently: true });
    }
    p.context.drawImage(v, 0, 0, w, h);
    HEAPU8.set(p.context.getImageData(0, 0, w, h).data, rgba);
    p.lastTime = v.currentTime;
    return v.currentTime;
});

EM_JS(void, beamup_video_close, (int id), {
    const table = Module.beamupVideo;
    const p = table && table.players.get(id);
    if (!p) return;
    p.video.pause();
    p.video.removeAttribute("src");
    p.video.load();
    URL.revokeObjectURL(p.url);
    table.players.delete(id);
});
// clang-format on

std::string TakeError(int id) {
    char* text = beamup_video_error(id);
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

bool ReadWhole(const std::string& path, std::vector<unsigned char>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (out.empty()) {
        error = "not a video: the file is empty";
        return false;
    }
    return true;
}

}  // namespace

struct VideoPlayer::Local {
    enum class State { Idle, Preparing, Prepared, Failed };
    State state = State::Idle;
    bool playing = false;
    bool wantsPlay = false;
    bool elementPlaying = false;
    std::string error;
    float prepareSeconds = 0;
    int id = 0;   // the page's element; 0 when none is open
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool pictureHandedOver = false;
    double pictureTime = -1;
    long long framesDecoded = 0;
    int loops = 0;

    void Close() {
        if (id) beamup_video_close(id);
        id = 0;
        elementPlaying = false;
    }
    ~Local() { Close(); }

    void Fail(std::string why) {
        Close();
        state = State::Failed;
        playing = false;
        wantsPlay = false;
        error = std::move(why);
    }

    // Opens the file on the first step, then waits for the element's first picture.
    void StepPreparing(const std::string& path) {
        if (state != State::Preparing) return;
        if (!id) {
            std::vector<unsigned char> bytes;
            std::string why;
            if (!ReadWhole(path, bytes, why)) return Fail(why);
            id = beamup_video_open(bytes.data(), static_cast<int>(bytes.size()), kMaxSourceSide, static_cast<double>(kMaxSourcePixels));
            return;
        }
        const int s = beamup_video_state(id);
        if (s == 2) return Fail(TakeError(id));
        if (s != 1) return;
        int w = 0, h = 0;
        beamup_video_source_size(id, &w, &h);
        const float scale = std::min(1.0f, static_cast<float>(kMaxPictureSide) / static_cast<float>(std::max(w, h)));
        width = std::max(1, static_cast<int>(w * scale));
        height = std::max(1, static_cast<int>(h * scale));
        rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        CopyPicture();
        state = State::Prepared;
        if (wantsPlay) playing = true;
    }

    void RestartPlayback() {}

    // One frame update of a prepared clip: the element plays or pauses as the player does, and a
    // new picture it shows is copied. Never fails here: the element reports its errors itself.
    bool Advance(bool looping) {
        if (!id) return true;
        if (playing != elementPlaying) {
            beamup_video_play(id, looping ? 1 : 0, playing ? 1 : 0);
            elementPlaying = playing;
        }
        if (playing) CopyPicture();
        return true;
    }

    // The element's current picture into rgba; true when it was a new one.
    bool CopyPicture() {
        const double t = beamup_video_copy(id, rgba.data(), width, height);
        if (t < 0) return false;
        if (t < pictureTime) ++loops;
        pictureTime = t;
        ++framesDecoded;
        pictureHandedOver = false;
        return true;
    }
};

}  // namespace engine

#include "platform/video/VideoPlayerShared.inc"

namespace engine {

bool VideoPlayer::CanPlay(const std::string&, std::string& error) {
    error = "a browser cannot check a clip within one call: use VideoPlayer::Check a step a frame";
    return false;
}

}  // namespace engine
