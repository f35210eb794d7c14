#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

#include "platform/video/FfmpegLibrary.h"
#include "platform/video/PictureSink.h"
#include "platform/video/VideoContext.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {

// Pictures decoded per frame update at most (kPacketsPerUpdate bounds the packets read): enough to
// catch up a 60 fps clip on a 30 fps frame, small enough that a damaged file cannot hold a frame.
constexpr int kPicturesPerUpdate = 4;
// Decoding per frame update at most, in pixels of the clip's pictures (each video packet counts as
// one whole picture): two of the largest, so a 60 fps clip keeps up on a 30 fps frame and a larger
// or faster one falls behind instead of holding the frame.
constexpr long long kPixelsPerUpdate = 2 * VideoPlayer::kMaxSourcePixels;
// The decoder allocates its pictures padded (H.264 to 16 rows, lines to 64 bytes); its own limit
// leaves room for that above the declared-size check, which is the one that refuses.
constexpr long long kDecoderMaxPixels = (VideoPlayer::kMaxSourceSide + 128LL) * 1088;

// Containers a promotion clip comes in; nothing else is even probed: no playlists (hls, concat)
// that would open other files, no picture formats.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
// The header and the probing read at most this much before the first picture.
constexpr const char* kProbeBytes = "1048576";
constexpr const char* kAnalyzeMicroseconds = "1000000";

bool IsPromotionCodec(AVCodecID id) { return id == AV_CODEC_ID_H264 || id == AV_CODEC_ID_VP9 || id == AV_CODEC_ID_AV1; }

bool FitsLimits(long long width, long long height) {
    return width > 0 && height > 0 && width <= VideoPlayer::kMaxSourceSide && height <= VideoPlayer::kMaxSourceSide &&
           width * height <= VideoPlayer::kMaxSourcePixels;
}

std::string SizeText(long long width, long long height) { return std::to_string(width) + " × " + std::to_string(height); }

}  // namespace

struct VideoPlayer::Local {
    enum class State { Idle, Preparing, Prepared, Failed };
    State state = State::Idle;
    bool playing = false;
    bool wantsPlay = false;
    std::string error;
    float prepareSeconds = 0;

    // The work one frame update may still do.
    struct Budget {
        int packets = kPacketsPerUpdate;
        long long pixels = kPixelsPerUpdate;
    };

    const FfmpegLibrary* av = nullptr;   // loaded as the first file opens
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    AVFrame* due = nullptr;       // the latest picture whose time has come, not yet converted
    int stream = -1;
    long long packetPixels = 0;   // what decoding one packet may cost: the declared picture size
    double timeBase = 0;          // seconds per pts unit
    double startPts = 0;          // seconds of the first picture
    bool atEnd = false;           // the demuxer has no more packets (the decoder is being drained)
    // Reading gives up past this (a Check's budget); the player itself reads a local file only.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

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
        if (av) {   // without it nothing was opened
            if (sws) av->sws_freeContext(sws);
            sws = nullptr;
            if (codec) av->avcodec_free_context(&codec);
            if (format) av->avformat_close_input(&format);
            if (packet) av->av_packet_free(&packet);
            if (decoded) av->av_frame_free(&decoded);
            if (due) av->av_frame_free(&due);
        }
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

    static int InterruptWhenLate(void* self) {
        return std::chrono::steady_clock::now() > static_cast<Local*>(self)->deadline ? 1 : 0;
    }

    bool Open(const std::string& path) {
        if (path.empty()) {
            Fail("no video file given");
            return false;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            Fail("cannot read '" + path + "' as a video: not a file");
            return false;
        }
        std::string unavailable;
        av = FfmpegLibrary::Get(unavailable);
        if (!av) {
            Fail(unavailable);
            return false;
        }
        // Our failures are reported through error(); FFmpeg's own lines would only repeat them.
        av->av_log_set_level(AV_LOG_QUIET);
        format = av->avformat_alloc_context();
        if (!format) {
            Fail("out of memory for the video");
            return false;
        }
        format->interrupt_callback = AVIOInterruptCB{&Local::InterruptWhenLate, this};
        AVDictionary* options = nullptr;
        av->av_dict_set(&options, "format_whitelist", kFormats, 0);
        av->av_dict_set(&options, "protocol_whitelist", "file", 0);
        av->av_dict_set(&options, "probesize", kProbeBytes, 0);
        av->av_dict_set(&options, "formatprobesize", kProbeBytes, 0);
        av->av_dict_set(&options, "analyzeduration", kAnalyzeMicroseconds, 0);
        av->av_dict_set(&options, "max_streams", "16", 0);
        av->av_dict_set(&options, "enable_drefs", "0", 0);       // MOV: no data references to other files
        av->av_dict_set(&options, "use_absolute_path", "0", 0);
        int rc = av->avformat_open_input(&format, path.c_str(), nullptr, &options);   // frees format on failure
        av->av_dict_free(&options);
        if (rc < 0) {
            Fail("cannot read '" + path + "' as a video: " + av->ErrorText(rc) + " (an MP4, MOV or WebM clip is needed)");
            return false;
        }
        // No avformat_find_stream_info: it would decode pictures before their size is checked, and
        // MP4 and Matroska headers declare everything the player needs.
        stream = av->av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (stream < 0) {
            Fail("not a video: the file has no video stream");
            return false;
        }
        AVStream* s = format->streams[stream];
        const AVCodecParameters* declared = s->codecpar;
        if (!IsPromotionCodec(declared->codec_id)) {
            Fail(std::string("not a promotion clip: its video is ") + av->avcodec_get_name(declared->codec_id) +
                 ", not H.264, VP9 or AV1");
            return false;
        }
        if (!FitsLimits(declared->width, declared->height)) {
            Fail("not a promotion clip: its pictures are " + SizeText(declared->width, declared->height) +
                 " pixels; at most " + std::to_string(kMaxSourceSide) + " a side and " +
                 SizeText(kMaxSourceSide, 1088) + " in all");
            return false;
        }
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            if (static_cast<int>(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
        }
        const AVCodec* decoder = av->avcodec_find_decoder(declared->codec_id);
        if (!decoder) {
            Fail(std::string("this machine cannot decode ") + av->avcodec_get_name(declared->codec_id) + " video");
            return false;
        }
        codec = av->avcodec_alloc_context3(decoder);
        if (!codec || av->avcodec_parameters_to_context(codec, declared) < 0) {
            Fail("the video decoder could not be set up");
            return false;
        }
        codec->thread_count = 1;   // decoding stays on the main loop: no threads of our own
        codec->max_pixels = kDecoderMaxPixels;
        rc = av->avcodec_open2(codec, decoder, nullptr);
        if (rc < 0) {
            Fail("the video decoder could not be opened: " + av->ErrorText(rc));
            return false;
        }
        packetPixels = static_cast<long long>(declared->width) * declared->height;
        timeBase = av_q2d(s->time_base);
        startPts = s->start_time != AV_NOPTS_VALUE ? static_cast<double>(s->start_time) * timeBase : 0;
        // The picture keeps the clip's shape within kMaxPictureSide.
        const int longest = std::max(declared->width, declared->height);
        const double scale = longest > kMaxPictureSide ? static_cast<double>(kMaxPictureSide) / longest : 1.0;
        width = std::max(1, static_cast<int>(declared->width * scale));
        height = std::max(1, static_cast<int>(declared->height * scale));
        packet = av->av_packet_alloc();
        decoded = av->av_frame_alloc();
        due = av->av_frame_alloc();
        if (!packet || !decoded || !due) {
            Fail("out of memory for the video");
            return false;
        }
        return true;
    }

    // Decodes until one picture is in `decoded`; false when none came within `budget` (`ended`
    // then says the clip is over). Sets error state on a decoding failure.
    bool NextPicture(Budget& budget, bool& ended) {
        ended = false;
        for (;;) {
            const int got = av->avcodec_receive_frame(codec, decoded);
            if (got == 0) {
                // The stream may carry a larger picture than its header declared.
                if (!FitsLimits(decoded->width, decoded->height)) {
                    Fail("not a promotion clip: a picture is " + SizeText(decoded->width, decoded->height) + " pixels");
                    return false;
                }
                return true;
            }
            if (got == AVERROR_EOF) {
                ended = true;
                return false;
            }
            if (got != AVERROR(EAGAIN)) {
                Fail("the video cannot be decoded: " + av->ErrorText(got));
                return false;
            }
            if (atEnd) {
                ended = true;   // drained and nothing came
                return false;
            }
            if (budget.packets <= 0 || budget.pixels <= 0) return false;
            --budget.packets;
            const int read = av->av_read_frame(format, packet);
            if (read < 0) {
                atEnd = true;
                av->avcodec_send_packet(codec, nullptr);   // drain what the decoder holds
                continue;
            }
            if (packet->stream_index == stream) {
                budget.pixels -= packetPixels;
                const int sent = av->avcodec_send_packet(codec, packet);
                // A damaged packet is skipped; a decoder that refuses everything runs out the clock.
                (void)sent;
            }
            av->av_packet_unref(packet);
        }
    }

    double PictureSeconds(const AVFrame* f) const {
        const int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
        if (pts == AV_NOPTS_VALUE) return pictureTime < 0 ? 0 : pictureTime + 1.0 / 25;
        return std::max(0.0, static_cast<double>(pts) * timeBase - startPts);
    }

    bool Convert(const AVFrame* f) {
        sws = av->sws_getCachedContext(sws, f->width, f->height, static_cast<AVPixelFormat>(f->format), width, height,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) {
            Fail("the video's pictures cannot be converted");
            return false;
        }
        rgba.resize(static_cast<size_t>(width) * height * 4);
        uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        av->sws_scale(sws, f->data, f->linesize, 0, f->height, planes, strides);
        ++framesDecoded;
        pictureHandedOver = false;
        return true;
    }

    bool Rewind() {
        if (av->av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
            av->avformat_seek_file(format, -1, INT64_MIN, 0, INT64_MAX, 0) < 0) {
            return false;
        }
        av->avcodec_flush_buffers(codec);
        atEnd = false;
        return true;
    }

    void RestartPlayback() { clock = 0; }

    // One frame update of a prepared clip: pictures whose time has come are decoded in order; only
    // the latest of them is scaled. False when decoding failed.
    bool Advance(bool looping) {
        if (!playing || !format) return true;
        clock += Time::deltaTime();
        Budget budget;
        bool ended = false;
        bool haveDue = false;
        double dueTime = 0;
        for (int pictures = 0; pictures < kPicturesPerUpdate; ++pictures) {
            if (!hasPending) {
                if (!NextPicture(budget, ended)) {
                    if (state != State::Prepared) return false;   // failed while decoding
                    if (!ended || haveDue) break;                 // out of budget, or the last picture first
                    if (!looping || !Rewind()) {
                        playing = false;
                        break;
                    }
                    ++loops;
                    clock = std::max(0.0, clock - std::max(pictureTime, 1.0 / 25));
                    pictureTime = -1;
                    continue;
                }
                pendingTime = PictureSeconds(decoded);
                hasPending = true;
            }
            if (pendingTime > clock) break;   // not its time yet
            hasPending = false;
            av->av_frame_unref(due);
            av->av_frame_move_ref(due, decoded);
            dueTime = pendingTime;
            haveDue = true;
        }
        if (haveDue) {
            if (!Convert(due)) return false;
            pictureTime = dueTime;
        }
        // Far behind (a stall): jump to the picture shown rather than racing to catch up.
        if (clock - pictureTime > 0.5) clock = pictureTime;
        return true;
    }

    // One update's share of preparing: the header on the first call, then decoding up to the first
    // picture, which is converted. Ends in Prepared or Failed, or stays Preparing.
    void StepPreparing(const std::string& path) {
        if (!format) {
            Open(path);   // the header alone this update; a Fail ends it
            return;
        }
        Budget budget;
        bool ended = false;
        if (NextPicture(budget, ended)) {
            if (!Convert(decoded)) return;
            pictureTime = PictureSeconds(decoded);
            clock = pictureTime;
            state = State::Prepared;
            if (wantsPlay) playing = true;
        } else if (state == State::Preparing && ended) {
            Fail("not a video: no picture could be decoded");
        }
    }
};

}  // namespace engine

#include "platform/video/VideoPlayerShared.inc"

namespace engine {

bool VideoPlayer::CanPlay(const std::string& path, std::string& error) {
    Check check(path);
    while (!check.Step()) {
    }
    error = check.error();
    return check.ok();
}

}  // namespace engine
