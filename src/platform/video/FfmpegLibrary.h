#pragma once
// FfmpegLibrary: FFmpeg's functions, loaded the first time a video is opened or written rather
// than when the program starts. FFmpeg and what it pulls in (codecs, TLS, SVG, Unicode tables) are
// a large share of the program's memory and its start-up time, and most runs play no video.
//
//   std::string error;
//   const engine::FfmpegLibrary* av = engine::FfmpegLibrary::Get(error);
//   if (!av) return Fail(error);          // logged once already; fail as a bad clip does
//   AVFrame* frame = av->av_frame_alloc();
//
// The libraries are opened by the sonames of the headers this was built against (libavformat.so.59
// for FFmpeg 5, …), never by a path, so only the system's dynamic loader decides which file that
// is. Types, macros and inline helpers (av_q2d, AVERROR) still come from FFmpeg's headers; each
// function pointer has the type its header declares. The libraries stay loaded until the program
// ends: FFmpeg keeps state of its own that unloading would strand.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/version.h>
#include <libavformat/avformat.h>
#include <libavformat/version.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/version.h>
#include <libswscale/swscale.h>
#include <libswscale/version.h>
}

#include <string>

namespace engine {

// Each function the video layer calls, with the library that exports it.
#define BEAMUP_FFMPEG_FUNCTIONS(X)                                                                              \
    X(avutil, av_dict_free)                                                                                     \
    X(avutil, av_dict_set)                                                                                      \
    X(avutil, av_frame_alloc)                                                                                   \
    X(avutil, av_frame_free)                                                                                    \
    X(avutil, av_frame_get_buffer)                                                                              \
    X(avutil, av_frame_make_writable)                                                                           \
    X(avutil, av_frame_move_ref)                                                                                \
    X(avutil, av_frame_unref)                                                                                   \
    X(avutil, av_log_set_level)                                                                                 \
    X(avutil, av_strerror)                                                                                      \
    X(swscale, sws_getCachedContext)                                                                            \
    X(swscale, sws_freeContext)                                                                                 \
    X(swscale, sws_scale)                                                                                       \
    X(avcodec, av_packet_alloc)                                                                                 \
    X(avcodec, av_packet_free)                                                                                  \
    X(avcodec, av_packet_rescale_ts)                                                                            \
    X(avcodec, av_packet_unref)                                                                                 \
    X(avcodec, avcodec_alloc_context3)                                                                          \
    X(avcodec, avcodec_find_decoder)                                                                            \
    X(avcodec, avcodec_find_encoder)                                                                            \
    X(avcodec, avcodec_find_encoder_by_name)                                                                    \
    X(avcodec, avcodec_flush_buffers)                                                                           \
    X(avcodec, avcodec_free_context)                                                                            \
    X(avcodec, avcodec_get_name)                                                                                \
    X(avcodec, avcodec_open2)                                                                                   \
    X(avcodec, avcodec_parameters_from_context)                                                                 \
    X(avcodec, avcodec_parameters_to_context)                                                                   \
    X(avcodec, avcodec_receive_frame)                                                                           \
    X(avcodec, avcodec_receive_packet)                                                                          \
    X(avcodec, avcodec_send_frame)                                                                              \
    X(avcodec, avcodec_send_packet)                                                                             \
    X(avformat, av_find_best_stream)                                                                            \
    X(avformat, av_interleaved_write_frame)                                                                     \
    X(avformat, av_read_frame)                                                                                  \
    X(avformat, av_seek_frame)                                                                                  \
    X(avformat, av_write_trailer)                                                                               \
    X(avformat, avformat_alloc_context)                                                                         \
    X(avformat, avformat_alloc_output_context2)                                                                 \
    X(avformat, avformat_close_input)                                                                           \
    X(avformat, avformat_free_context)                                                                          \
    X(avformat, avformat_new_stream)                                                                            \
    X(avformat, avformat_open_input)                                                                            \
    X(avformat, avformat_seek_file)                                                                             \
    X(avformat, avformat_write_header)                                                                          \
    X(avformat, avio_closep)                                                                                    \
    X(avformat, avio_open)

struct FfmpegLibrary {
#define BEAMUP_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    BEAMUP_FFMPEG_FUNCTIONS(BEAMUP_FFMPEG_POINTER)
#undef BEAMUP_FFMPEG_POINTER

    /// FFmpeg's words for an error code (av_strerror).
    std::string ErrorText(int code) const;

    /// The files to open, in dependency order; the defaults are the sonames of the headers.
    struct Names {
        std::string avutil = "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR);
        std::string swscale = "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR);
        std::string avcodec = "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR);
        std::string avformat = "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR);
    };

    /// The system's FFmpeg, loaded on the first call: nullptr with `error` set (and logged, on the
    /// first call only) when a library or a function is missing. Every later call gives the same
    /// answer without trying again.
    static const FfmpegLibrary* Get(std::string& error);

    /// Opens `names` and fills `out`: false with `error` naming the library or function that is
    /// missing. What Get does once; libraries opened stay open either way.
    static bool Load(const Names& names, FfmpegLibrary& out, std::string& error);
};

}  // namespace engine
