/*
 * Turns a video file into a short run of scaled RGBA images with FFmpeg. Decode checks the file's
 * length, opens the container, checks the declared picture size and opens the codec, then lends
 * both to a FrameReader, where packets pass through Run, Receive and Convert into the
 * DecodedVideo. Reading ends at the frame limit, the packet limit or the end of the file,
 * whichever comes first. Text in the error string is what unwinds those three steps, and Decode
 * then returns nullopt, dropping the frames already converted.
 */
#include "engine/media/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>

namespace engine {

namespace {

// Deleters, so that each early return below releases what FFmpeg allocated. The calls that want a
// pointer's address get that of the parameter, so they clear only this local copy.
struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct ScalerCloser {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct BufferFreer {
    void operator()(std::uint8_t* p) const { av_freep(&p); }
};

// The container readers allowed, by FFmpeg's names.
constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2,avi,matroska,webm";

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Decodes one stream's frames into `out` until the limits are reached.
class FrameReader {
public:
    // Keeps references only: the format, codec, limits and output must outlive the reader.
    FrameReader(AVFormatContext& format, int stream, AVCodecContext& codec, const VideoDecoder::Limits& limits,
                DecodedVideo& out)
        : format_(format), stream_(stream), codec_(codec), limits_(limits), out_(out) {}

    // Expects `error` to be empty on entry, since any text in it counts as failure. True does not
    // promise a frame; Decode tests for that itself.
    bool Run(std::string& error) {
        std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
        std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
        if (!packet || !frame) return (error = "out of memory", false);
        // Packets of other streams count too, so a file that is mostly audio still stops after
        // maxPackets reads.
        for (int packets = 0; packets < limits_.maxPackets && !Full(); ++packets) {
            const int read = av_read_frame(&format_, packet.get());
            if (read < 0) break;  // end of file (or a broken one: keep what was decoded)
            // A packet the decoder rejects is passed over without failing the video, and reading
            // goes on with the next one.
            if (packet->stream_index == stream_ && avcodec_send_packet(&codec_, packet.get()) >= 0)
                Receive(*frame, error);
            // Comes before the error test and before the next read fills the same packet;
            // otherwise the old packet's data would leak.
            av_packet_unref(packet.get());
            if (!error.empty()) return false;
        }
        // Codecs that reorder frames hold some back until later packets arrive. The null packet
        // says that none will, so the decoder hands over the rest; without it a short clip would
        // lose its last frames.
        if (!Full() && avcodec_send_packet(&codec_, nullptr) >= 0) Receive(*frame, error);  // drain
        return error.empty();
    }

private:
    bool Full() const { return static_cast<int>(out_.frames.size()) >= limits_.maxFrames; }

    // One packet may yield no frame or several, so this asks until the decoder answers with a
    // negative code. That code may mean "needs more input" or a decoding error; neither sets
    // `error`, only Convert does.
    void Receive(AVFrame& frame, std::string& error) {
        while (!Full() && avcodec_receive_frame(&codec_, &frame) >= 0) {
            Convert(frame, error);
            av_frame_unref(&frame);
            if (!error.empty()) return;
        }
    }

    void Convert(const AVFrame& frame, std::string& error) {
        // Tested on the decoded frame as well, because its size can differ from the one the
        // container declared to Decode.
        if (frame.width <= 0 || frame.height <= 0 || frame.width > limits_.maxSourceSide ||
            frame.height > limits_.maxSourceSide) {
            error = "video frame of " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
                    " pixels is refused";
            return;
        }
        if (!scaler_ || frame.width != sourceW_ || frame.height != sourceH_ || frame.format != sourceFormat_) {
            // Once a frame is kept, a new source size fails the whole video, so the images in
            // `out_` share one size. A new pixel format alone just rebuilds the scaler, with the
            // same output size.
            if (!out_.frames.empty() && (frame.width != sourceW_ || frame.height != sourceH_)) {
                error = "the video changes size";
                return;
            }
            sourceW_ = frame.width;
            sourceH_ = frame.height;
            sourceFormat_ = frame.format;
            // Fits the longer side to maxSide and keeps the proportions; the cap of 1 keeps small
            // videos from being enlarged. With maxSide 160, 1920 x 1080 is scaled by 1/12 to 160 x
            // 90. A 4096 x 10 strip gets a height of 0.39, cut to 0, which the max raises to 1.
            const float scale = std::min(1.0f, static_cast<float>(limits_.maxSide) / static_cast<float>(std::max(sourceW_, sourceH_)));
            width_ = std::max(1, static_cast<int>(static_cast<float>(sourceW_) * scale));
            height_ = std::max(1, static_cast<int>(static_cast<float>(sourceH_) * scale));
            scaler_.reset(sws_getContext(sourceW_, sourceH_, static_cast<AVPixelFormat>(sourceFormat_), width_, height_,
                                         AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
            if (!scaler_) {
                error = "the video's pixel format cannot be converted";
                return;
            }
            // swscale writes whole vector registers, past the end of a row and of the picture:
            // it gets a buffer laid out as FFmpeg lays out its own (aligned rows, padding),
            // never one of ours, and the rows are copied out of it.
            scratch_.reset();
            std::uint8_t* planes[4] = {};
            if (av_image_alloc(planes, scratchStrides_, width_, height_ + 1, AV_PIX_FMT_RGBA, 64) < 0) {
                error = "out of memory";
                return;
            }
            // RGBA is packed into one plane, so planes[0] owns the whole allocation.
            scratch_.reset(planes[0]);
        }
        std::uint8_t* planes[4] = {scratch_.get(), nullptr, nullptr, nullptr};
        // sws_scale returns the number of rows it wrote; anything but the full height counts as
        // failure.
        if (sws_scale(scaler_.get(), frame.data, frame.linesize, 0, sourceH_, planes, scratchStrides_) != height_) {
            error = "a video frame cannot be converted";
            return;
        }
        DecodedImage image;
        image.width = width_;
        image.height = height_;
        // Rows in the image are tight while those in the scratch buffer are padded to 64 bytes,
        // hence the copy row by row: 90 pixels take 360 bytes here but 384 there.
        const std::size_t row = static_cast<std::size_t>(width_) * 4;
        image.rgba.resize(row * static_cast<std::size_t>(height_));
        for (int y = 0; y < height_; ++y)
            std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                        scratch_.get() + static_cast<std::ptrdiff_t>(scratchStrides_[0]) * y, row);
        out_.frames.push_back(std::move(image));
    }

    AVFormatContext& format_;
    int stream_;
    AVCodecContext& codec_;
    const VideoDecoder::Limits& limits_;
    DecodedVideo& out_;
    std::unique_ptr<SwsContext, ScalerCloser> scaler_;
    std::unique_ptr<std::uint8_t, BufferFreer> scratch_;
    int scratchStrides_[4] = {};
    int sourceW_ = 0, sourceH_ = 0, sourceFormat_ = -1, width_ = 0, height_ = 0;
};

}  // namespace

std::optional<DecodedVideo> VideoDecoder::Decode(const std::filesystem::path& file, std::string* error) {
    return Decode(file, Limits{}, error);
}

std::optional<DecodedVideo> VideoDecoder::Decode(const std::filesystem::path& file, const Limits& limits,
                                                 std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<DecodedVideo> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::error_code sizeError;
    const std::uintmax_t bytes = std::filesystem::file_size(file, sizeError);
    if (sizeError) return fail("no such video file: " + file.string());
    if (bytes > limits.maxFileBytes)
        return fail("video file of " + std::to_string(bytes) + " bytes is longer than " +
                    std::to_string(limits.maxFileBytes));
    // FFmpeg's own log would print every complaint about a broken file to stderr.
    av_log_set_level(AV_LOG_QUIET);
    AVDictionary* options = nullptr;
    // Only this file, read by a few plain container readers: no other protocol, no playlists
    // or references that would open other files or addresses.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kContainers, 0);
    av_dict_set(&options, "enable_drefs", "0", 0);
    AVFormatContext* opened = nullptr;
    const int open = avformat_open_input(&opened, file.string().c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or not
    // the open worked. A failed open has already freed its context, which is why `format` takes
    // ownership only after the test.
    av_dict_free(&options);
    if (open < 0) return fail("not a video file (MP4, AVI, Matroska or WebM): " + AvError(open));
    std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
    // Some containers say little in their header, so this reads ahead in the file to fill in the
    // stream parameters used below.
    if (const int info = avformat_find_stream_info(format.get(), nullptr); info < 0)
        return fail("unreadable video file: " + AvError(info));
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return fail("the file has no video that can be decoded");
    const AVStream& video = *format->streams[stream];
    if (video.codecpar->width > limits.maxSourceSide || video.codecpar->height > limits.maxSourceSide)
        return fail("video of " + std::to_string(video.codecpar->width) + " x " + std::to_string(video.codecpar->height) +
                    " pixels is refused");
    // Declared after `format`, so it is destroyed first. A new context knows only the codec; the
    // stream's own parameters have to be copied in before it is opened.
    std::unique_ptr<AVCodecContext, CodecCloser> context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), video.codecpar) < 0)
        return fail("the video's decoder cannot be set up");
    context->thread_count = 1;  // no decoder threads of FFmpeg's either
    if (const int opened2 = avcodec_open2(context.get(), codec, nullptr); opened2 < 0)
        return fail("the video's decoder cannot be opened: " + AvError(opened2));

    DecodedVideo out;
    const AVRational rate = video.avg_frame_rate.num > 0 && video.avg_frame_rate.den > 0 ? video.avg_frame_rate
                                                                                          : video.r_frame_rate;
    // A rate of 25/1 gives 0.04 seconds. 240 frames a second is held to 1/120 and one frame in
    // five seconds to 1. Without a usable rate, secondsPerFrame keeps its default.
    if (rate.num > 0 && rate.den > 0) {
        const double seconds = static_cast<double>(rate.den) / static_cast<double>(rate.num);
        out.secondsPerFrame = static_cast<float>(std::clamp(seconds, 1.0 / 120.0, 1.0));
    }
    std::string why;
    FrameReader reader(*format, stream, *context, limits, out);
    if (!reader.Run(why)) return fail(why);
    if (out.frames.empty()) return fail("no video frame could be decoded");
    return out;
}

}  // namespace engine
