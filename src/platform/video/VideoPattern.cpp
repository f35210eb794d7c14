/*
 * Generates sample media files through FfmpegLibrary: an H.264 clip in MP4, and a single PNG
 * picture. Both entry points check the size first, then keep the contexts, frame and packet in a
 * Writer, so that an early return releases them. For a clip, each picture is painted into one
 * reused frame, sent to the encoder, and Drain moves the finished packets into the MP4 file. A
 * null frame then flushes the encoder, and the trailer comes last. The PNG path has no muxer and
 * writes its one packet with stdio.
 */
#include "platform/video/VideoPattern.h"

#include <cstdio>
#include <cstring>

#include "platform/video/FfmpegLibrary.h"

namespace engine {

namespace {

// Fills the three planes of a YUV420P frame. The square's left edge runs from 0 to w - side: at
// 160 × 120 with 24 frames the side is 40, so x0 goes from 0 at index 0 to 120 at index 23.
void Paint(AVFrame* f, int index, int frames) {
    // Eight vertical bars in Y'CbCr, and a white square moving left to right over them.
    static const uint8_t bars[8][3] = {{235, 128, 128}, {210, 16, 146}, {170, 166, 16}, {145, 54, 34},
                                       {106, 202, 222}, {81, 90, 240},  {41, 240, 110}, {16, 128, 128}};
    const int w = f->width, h = f->height;
    const int side = h / 3;
    // A single frame would make the divisor zero, so it becomes 1 and the square stays at the left
    // edge.
    const int x0 = (w - side) * index / (frames > 1 ? frames - 1 : 1), y0 = (h - side) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool square = x >= x0 && x < x0 + side && y >= y0 && y < y0 + side;
            // Rows are linesize bytes apart, which can be more than the width. At width 160 a bar
            // is 20 pixels wide, and x = 159 gives 159 * 8 / 160 = 7, the last bar.
            f->data[0][y * f->linesize[0] + x] = square ? 235 : bars[x * 8 / w][0];
        }
    }
    // The chroma planes have half the size each way, so coordinates are doubled to test against
    // the same square. 128 in both planes means no colour.
    for (int y = 0; y < h / 2; ++y) {
        for (int x = 0; x < w / 2; ++x) {
            const bool square = 2 * x >= x0 && 2 * x < x0 + side && 2 * y >= y0 && 2 * y < y0 + side;
            f->data[1][y * f->linesize[1] + x] = square ? 128 : bars[2 * x * 8 / w][1];
            f->data[2][y * f->linesize[2] + x] = square ? 128 : bars[2 * x * 8 / w][2];
        }
    }
}

struct Writer {
    const FfmpegLibrary* av;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    bool fileOpen = false;
    ~Writer() {
        // The I/O handle hangs off the format context, so it is closed before that context is
        // freed.
        if (fileOpen) av->avio_closep(&format->pb);
        if (codec) av->avcodec_free_context(&codec);
        if (format) av->avformat_free_context(format);
        if (frame) av->av_frame_free(&frame);
        if (packet) av->av_packet_free(&packet);
    }
};

// Takes packets until the encoder wants another frame (EAGAIN) or, after the flush, has no more
// (EOF). Both count as success.
bool Drain(Writer& w, AVStream* stream, std::string& error) {
    const FfmpegLibrary* av = w.av;
    for (;;) {
        const int rc = av->avcodec_receive_packet(w.codec, w.packet);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) {
            error = "encoding failed: " + av->ErrorText(rc);
            return false;
        }
        // Encoder timestamps count frames, while the muxer may pick a finer unit: if it chose
        // 1/12288, timestamp 1 at 12 fps becomes 1024.
        av->av_packet_rescale_ts(w.packet, w.codec->time_base, stream->time_base);
        w.packet->stream_index = stream->index;
        // This call takes over the packet's data and leaves the packet blank, so it can be reused
        // without an unref.
        const int written = av->av_interleaved_write_frame(w.format, w.packet);
        if (written < 0) {
            error = "writing the clip failed: " + av->ErrorText(written);
            return false;
        }
    }
}

}  // namespace

bool VideoPattern::Write(const std::string& path, const Desc& desc, std::string& error) {
    // Even sizes let the half-size chroma planes cover the whole picture.
    if (desc.width < 2 || desc.height < 2 || desc.width % 2 || desc.height % 2 || desc.frames < 1 || desc.fps < 1) {
        error = "a clip needs an even size of at least 2 × 2, one frame and one frame a second";
        return false;
    }
    const FfmpegLibrary* av = FfmpegLibrary::Get(error);
    if (!av) return false;
    av->av_log_set_level(AV_LOG_QUIET);   // failures come back in `error`; x264's statistics are noise here
    Writer w{av};
    int rc = av->avformat_alloc_output_context2(&w.format, nullptr, "mp4", path.c_str());
    if (rc < 0 || !w.format) {
        error = "no MP4 writer: " + av->ErrorText(rc);
        return false;
    }
    const AVCodec* encoder = av->avcodec_find_encoder_by_name("libx264");
    if (!encoder) {
        error = "this FFmpeg has no libx264 encoder (Debian's libavcodec has one; install libavcodec-extra if it was built without)";
        return false;
    }
    AVStream* stream = av->avformat_new_stream(w.format, nullptr);
    w.codec = av->avcodec_alloc_context3(encoder);
    if (!stream || !w.codec) {
        error = "out of memory for the clip";
        return false;
    }
    w.codec->width = desc.width;
    w.codec->height = desc.height;
    // One tick is one frame, so the loop's index serves directly as the timestamp.
    w.codec->time_base = AVRational{1, desc.fps};
    w.codec->framerate = AVRational{desc.fps, 1};
    w.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    w.codec->gop_size = 12;
    w.codec->max_b_frames = 0;
    w.codec->thread_count = 1;   // a few small frames: threads would only make the output vary
    // MP4 keeps the H.264 parameter sets in its header, so the flag must be set before the encoder
    // opens and produces them.
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Baseline plays everywhere H.264 does; a constant quality keeps a thumbnail clip a few KiB.
    AVDictionary* options = nullptr;
    av->av_dict_set(&options, "profile", "baseline", 0);
    av->av_dict_set(&options, "preset", "veryfast", 0);
    av->av_dict_set(&options, "crf", "30", 0);
    rc = av->avcodec_open2(w.codec, encoder, &options);
    av->av_dict_free(&options);
    if (rc < 0 || (rc = av->avcodec_parameters_from_context(stream->codecpar, w.codec)) < 0) {
        error = "the libx264 encoder could not be opened: " + av->ErrorText(rc);
        return false;
    }
    stream->time_base = w.codec->time_base;
    // An existing file is replaced from here on; the failures above leave it untouched.
    if ((rc = av->avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) {
        error = "cannot write '" + path + "': " + av->ErrorText(rc);
        return false;
    }
    w.fileOpen = true;
    // The index goes first, so a browser can start the clip before the whole file is in.
    AVDictionary* muxing = nullptr;
    av->av_dict_set(&muxing, "movflags", "+faststart", 0);
    rc = av->avformat_write_header(w.format, &muxing);
    av->av_dict_free(&muxing);
    if (rc < 0) {
        error = "writing the clip's header failed: " + av->ErrorText(rc);
        return false;
    }
    w.frame = av->av_frame_alloc();
    w.packet = av->av_packet_alloc();
    if (!w.frame || !w.packet) {
        error = "out of memory for the clip";
        return false;
    }
    w.frame->format = w.codec->pix_fmt;
    w.frame->width = desc.width;
    w.frame->height = desc.height;
    if ((rc = av->av_frame_get_buffer(w.frame, 0)) < 0) {
        error = "out of memory for the clip: " + av->ErrorText(rc);
        return false;
    }
    for (int i = 0; i < desc.frames; ++i) {
        // The encoder may still hold the previous picture's buffer; this gives the frame its own
        // copy before painting over it.
        if (av->av_frame_make_writable(w.frame) < 0) {
            error = "out of memory for the clip";
            return false;
        }
        Paint(w.frame, i, desc.frames);
        w.frame->pts = i;
        if ((rc = av->avcodec_send_frame(w.codec, w.frame)) < 0) {
            error = "encoding failed: " + av->ErrorText(rc);
            return false;
        }
        if (!Drain(w, stream, error)) return false;
    }
    // A null frame ends the input, so Drain now runs until the encoder is empty.
    av->avcodec_send_frame(w.codec, nullptr);
    if (!Drain(w, stream, error)) return false;
    if ((rc = av->av_write_trailer(w.format)) < 0) {
        error = "finishing the clip failed: " + av->ErrorText(rc);
        return false;
    }
    return true;
}

bool VideoPattern::WritePicture(const std::string& path, int width, int height, std::string& error) {
    if (width < 1 || height < 1) {
        error = "a picture needs at least one pixel";
        return false;
    }
    const FfmpegLibrary* av = FfmpegLibrary::Get(error);
    if (!av) return false;
    const AVCodec* encoder = av->avcodec_find_encoder(AV_CODEC_ID_PNG);
    if (!encoder) {
        error = "FFmpeg has no PNG encoder";
        return false;
    }
    Writer w{av};
    w.codec = av->avcodec_alloc_context3(encoder);
    w.frame = av->av_frame_alloc();
    w.packet = av->av_packet_alloc();
    if (!w.codec || !w.frame || !w.packet) {
        error = "out of memory for the picture";
        return false;
    }
    // One bit a pixel: a 15000 × 15000 picture needs 28 MB here, not the 225 MB of grey bytes.
    w.codec->width = width;
    w.codec->height = height;
    w.codec->pix_fmt = AV_PIX_FMT_MONOBLACK;
    w.codec->time_base = AVRational{1, 1};
    w.codec->compression_level = 1;
    int rc = av->avcodec_open2(w.codec, encoder, nullptr);
    if (rc < 0) {
        error = "the PNG encoder could not be opened: " + av->ErrorText(rc);
        return false;
    }
    w.frame->format = w.codec->pix_fmt;
    w.frame->width = width;
    w.frame->height = height;
    if ((rc = av->av_frame_get_buffer(w.frame, 0)) < 0) {
        error = "out of memory for the picture: " + av->ErrorText(rc);
        return false;
    }
    // Clears whole rows, padding included; 15000 pixels take 1875 bytes of each.
    for (int y = 0; y < height; ++y) std::memset(w.frame->data[0] + static_cast<ptrdiff_t>(y) * w.frame->linesize[0], 0, w.frame->linesize[0]);
    // PNG codes each picture by itself, so one frame gives one packet without a flush.
    if ((rc = av->avcodec_send_frame(w.codec, w.frame)) < 0 || (rc = av->avcodec_receive_packet(w.codec, w.packet)) < 0) {
        error = "encoding the picture failed: " + av->ErrorText(rc);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write '" + path + "'";
        return false;
    }
    const bool written = std::fwrite(w.packet->data, 1, w.packet->size, file) == static_cast<size_t>(w.packet->size);
    // Closing comes first in the test, so the file is closed even after a short write, and an
    // error flushing buffered bytes is also caught.
    if (std::fclose(file) != 0 || !written) {
        error = "writing '" + path + "' failed";
        return false;
    }
    return true;
}

}  // namespace engine
