#include "platform/video/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <span>

#include "platform/video/PictureSink.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {

// Packets read per frame at most: enough to catch up a 60 fps clip on a 30 fps frame,
// small enough that a damaged file cannot hold a frame for long.
constexpr int kPacketsPerUpdate = 48;
constexpr int kPicturesPerUpdate = 4;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int g_nextPlayerId = 0;

// Every player alive, in creation order, with the frame it was made in.
struct Made {
    VideoPlayer* player;
    long long frame;
};
std::vector<Made> g_players;

}  // namespace

struct VideoPlayer::Local {
    enum class State { Idle, Preparing, Prepared, Failed };
    State state = State::Idle;
    bool playing = false;
    bool wantsPlay = false;
    std::string error;
    float prepareSeconds = 0;

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    int stream = -1;
    double timeBase = 0;          // seconds per pts unit
    double startPts = 0;          // seconds of the first picture
    bool atEnd = false;           // the demuxer has no more packets (the decoder is being drained)

    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool pictureHandedOver = false;
    double pictureTime = -1;      // clip seconds of the picture in rgba
    bool hasPending = false;      // a decoded picture waits for its time
    double pendingTime = 0;
    double clock = 0;             // clip seconds played
    long long framesDecoded = 0;
    int loops = 0;

    void Close() {
        if (sws) sws_freeContext(sws);
        sws = nullptr;
        if (codec) avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);
        if (packet) av_packet_free(&packet);
        if (decoded) av_frame_free(&decoded);
        stream = -1;
        atEnd = false;
        hasPending = false;
    }
    ~Local() { Close(); }

    void Fail(std::string why) {
        Close();
        state = State::Failed;
        playing = false;
        wantsPlay = false;
        error = std::move(why);
    }

    bool Open(const std::string& path) {
        if (path.empty()) {
            Fail("no video file given");
            return false;
        }
        // Our failures are reported through error(); FFmpeg's own lines would only repeat them.
        av_log_set_level(AV_LOG_QUIET);
        int rc = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
        if (rc < 0) {
            Fail("cannot read '" + path + "' as a video: " + AvError(rc));
            return false;
        }
        rc = avformat_find_stream_info(format, nullptr);
        if (rc < 0) {
            Fail("not a video: " + AvError(rc));
            return false;
        }
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) {
            Fail("not a video: the file has no video stream that can be decoded");
            return false;
        }
        AVStream* s = format->streams[stream];
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, s->codecpar) < 0) {
            Fail("the video decoder could not be set up");
            return false;
        }
        codec->thread_count = 1;   // decoding stays on the main loop: no threads of our own
        rc = avcodec_open2(codec, decoder, nullptr);
        if (rc < 0) {
            Fail("the video decoder could not be opened: " + AvError(rc));
            return false;
        }
        if (codec->width <= 0 || codec->height <= 0) {
            Fail("not a video: the stream has no picture size");
            return false;
        }
        timeBase = av_q2d(s->time_base);
        startPts = s->start_time != AV_NOPTS_VALUE ? static_cast<double>(s->start_time) * timeBase : 0;
        // The picture keeps the clip's shape within kMaxPictureSide.
        const int longest = std::max(codec->width, codec->height);
        const double scale = longest > kMaxPictureSide ? static_cast<double>(kMaxPictureSide) / longest : 1.0;
        width = std::max(1, static_cast<int>(codec->width * scale));
        height = std::max(1, static_cast<int>(codec->height * scale));
        packet = av_packet_alloc();
        decoded = av_frame_alloc();
        if (!packet || !decoded) {
            Fail("out of memory for the video");
            return false;
        }
        return true;
    }

    // Decodes until one picture is in `decoded`; false when none came within this update's budget
    // (`ended` then says the clip is over). Sets error state on a decoding failure.
    bool NextPicture(int& packetBudget, bool& ended) {
        ended = false;
        for (;;) {
            const int got = avcodec_receive_frame(codec, decoded);
            if (got == 0) return true;
            if (got == AVERROR_EOF) {
                ended = true;
                return false;
            }
            if (got != AVERROR(EAGAIN)) {
                Fail("the video cannot be decoded: " + AvError(got));
                return false;
            }
            if (atEnd) {
                ended = true;   // drained and nothing came
                return false;
            }
            if (packetBudget-- <= 0) return false;
            const int read = av_read_frame(format, packet);
            if (read < 0) {
                atEnd = true;
                avcodec_send_packet(codec, nullptr);   // drain what the decoder holds
                continue;
            }
            if (packet->stream_index == stream) {
                const int sent = avcodec_send_packet(codec, packet);
                // A damaged packet is skipped; a decoder that refuses everything runs out the clock.
                (void)sent;
            }
            av_packet_unref(packet);
        }
    }

    double PictureSeconds() const {
        const int64_t pts = decoded->best_effort_timestamp != AV_NOPTS_VALUE ? decoded->best_effort_timestamp : decoded->pts;
        if (pts == AV_NOPTS_VALUE) return pictureTime < 0 ? 0 : pictureTime + 1.0 / 25;
        return std::max(0.0, static_cast<double>(pts) * timeBase - startPts);
    }

    bool Convert() {
        sws = sws_getCachedContext(sws, decoded->width, decoded->height, static_cast<AVPixelFormat>(decoded->format), width,
                                   height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) {
            Fail("the video's pictures cannot be converted");
            return false;
        }
        rgba.resize(static_cast<size_t>(width) * height * 4);
        uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(sws, decoded->data, decoded->linesize, 0, decoded->height, planes, strides);
        ++framesDecoded;
        pictureHandedOver = false;
        return true;
    }

    bool Rewind() {
        if (av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
            avformat_seek_file(format, -1, INT64_MIN, 0, INT64_MAX, 0) < 0) {
            return false;
        }
        avcodec_flush_buffers(codec);
        atEnd = false;
        return true;
    }
};

VideoPlayer::VideoPlayer() : local_(std::make_unique<Local>()) {
    texture = "video:" + std::to_string(++g_nextPlayerId);
    g_players.push_back({this, Time::frameCount()});
}

VideoPlayer::~VideoPlayer() {
    std::erase_if(g_players, [this](const Made& m) { return m.player == this; });
    if (PictureSink* sink = PictureSink::Current(); sink && sink->HasTexture(texture)) sink->RemoveTexture(texture);
}

bool VideoPlayer::CanPlay(const std::string& path, std::string& error) {
    Local probe;
    if (!probe.Open(path)) {
        error = probe.error;
        return false;
    }
    int packets = 16 * kPacketsPerUpdate;
    bool ended = false;
    if (probe.NextPicture(packets, ended)) return true;
    error = probe.state == Local::State::Failed ? probe.error : "not a video: no picture could be decoded";
    return false;
}

void VideoPlayer::Awake() {
    if (playOnAwake) Play();
}

void VideoPlayer::Prepare() {
    local_->Close();
    local_->state = Local::State::Preparing;
    local_->error.clear();
    local_->prepareSeconds = 0;
    local_->playing = false;
    local_->clock = 0;
    local_->pictureTime = -1;
    local_->framesDecoded = 0;
    local_->loops = 0;
}

void VideoPlayer::Play() {
    if (local_->state == Local::State::Prepared) {
        local_->playing = true;
        return;
    }
    local_->wantsPlay = true;
    if (local_->state != Local::State::Preparing) Prepare();
}

void VideoPlayer::Pause() {
    local_->playing = false;
    local_->wantsPlay = false;
}

void VideoPlayer::Stop() {
    Pause();
    local_->Close();
    if (local_->state != Local::State::Failed) local_->state = Local::State::Idle;
}

bool VideoPlayer::isPrepared() const { return local_->state == Local::State::Prepared; }
bool VideoPlayer::isPlaying() const { return local_->playing; }
bool VideoPlayer::failed() const { return local_->state == Local::State::Failed; }
const std::string& VideoPlayer::error() const { return local_->error; }
int VideoPlayer::width() const { return local_->rgba.empty() ? 0 : local_->width; }
int VideoPlayer::height() const { return local_->rgba.empty() ? 0 : local_->height; }
const std::vector<uint8_t>& VideoPlayer::frame() const { return local_->rgba; }
long long VideoPlayer::framesDecoded() const { return local_->framesDecoded; }
int VideoPlayer::loopsCompleted() const { return local_->loops; }
double VideoPlayer::time() const { return std::max(0.0, local_->pictureTime); }

void VideoPlayer::DecodeAll(const Scene& scene) {
    // The players of this scene only: engines side by side keep their own. One made in this frame
    // (by an SDK answer in the same phase) waits for the next, as it would for its first update.
    // Destroyed players are freed only at the end of the frame, so none goes away meanwhile.
    const long long frame = Time::frameCount();
    for (const Made& m : g_players) {
        VideoPlayer& p = *m.player;
        if (m.frame >= frame || &p.gameObject().scene() != &scene) continue;
        if (p.IsAlive() && p.isActiveAndEnabled()) p.Decode();
    }
}

void VideoPlayer::Decode() {
    Local& l = *local_;
    int packets = kPacketsPerUpdate;
    bool ended = false;
    if (l.state == Local::State::Preparing) {
        l.prepareSeconds += Time::unscaledDeltaTime();
        if (!l.format && !l.Open(url)) return;
        if (l.NextPicture(packets, ended)) {
            if (!l.Convert()) return;
            l.pictureTime = l.PictureSeconds();
            l.clock = l.pictureTime;
            l.state = Local::State::Prepared;
            if (l.wantsPlay) l.playing = true;
        } else if (l.state == Local::State::Preparing) {
            if (ended) {
                l.Fail("not a video: no picture could be decoded");
            } else if (l.prepareSeconds >= prepareTimeoutSeconds) {
                l.Fail("the video did not get ready within " + std::to_string(static_cast<int>(prepareTimeoutSeconds)) + " s");
            }
            return;
        }
    } else if (l.state == Local::State::Prepared && l.playing && l.format) {
        l.clock += Time::deltaTime();
        for (int pictures = 0; pictures < kPicturesPerUpdate; ++pictures) {
            if (!l.hasPending) {
                if (!l.NextPicture(packets, ended)) {
                    if (l.state != Local::State::Prepared) return;   // failed while decoding
                    if (!ended) break;                                // out of budget this frame
                    if (!isLooping || !l.Rewind()) {
                        l.playing = false;
                        break;
                    }
                    ++l.loops;
                    l.clock = std::max(0.0, l.clock - std::max(l.pictureTime, 1.0 / 25));
                    l.pictureTime = -1;
                    continue;
                }
                l.pendingTime = l.PictureSeconds();
                l.hasPending = true;
            }
            if (l.pendingTime > l.clock) break;   // not its time yet
            l.hasPending = false;
            if (!l.Convert()) return;
            l.pictureTime = l.pendingTime;
        }
        // Far behind (a stall): jump to the picture shown rather than racing to catch up.
        if (l.clock - l.pictureTime > 0.5) l.clock = l.pictureTime;
    }
    if (!l.pictureHandedOver && !l.rgba.empty()) {
        if (PictureSink* sink = PictureSink::Current()) sink->SetPicture(texture, l.width, l.height, std::span<const uint8_t>(l.rgba));
        l.pictureHandedOver = true;
    }
}

}  // namespace engine
