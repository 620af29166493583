/*
 * Encodes a small clip with FFmpeg, in grey frames that grow brighter, and muxes it into the
 * container asked for. The setup follows the order FFmpeg needs: muxer, encoder settings, opened
 * encoder, stream parameters copied from it, file, header. After that each frame goes to the
 * encoder and Drain moves the finished packets into the file. A null frame flushes what the
 * encoder still holds before the trailer is written. One Output owns the FFmpeg objects, so every
 * early return releases what exists by then.
 */
#include "tests/engine/media/VideoWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

#include <memory>

namespace media_test {

namespace {
struct Output {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // Works on a half-built Output, since FFmpeg's free functions accept null pointers. The file
    // is closed before the format context goes, because freeing the context does not close it. The
    // stream belongs to that context and needs no release of its own.
    ~Output() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

// Writes every packet the encoder has ready. A negative receive result ends the loop, which is the
// normal outcome when it wants another frame or has been fully flushed.
bool Drain(Output& out, AVStream& stream) {
    while (avcodec_receive_packet(out.codec, out.packet) >= 0) {
        // Writing the header may change the stream's time base. If it became 1/10240, a timestamp
        // of 3 tenths of a second would have to turn into 3072.
        av_packet_rescale_ts(out.packet, out.codec->time_base, stream.time_base);
        out.packet->stream_index = stream.index;
        if (av_interleaved_write_frame(out.format, out.packet) < 0) return false;
    }
    return true;
}
}  // namespace

bool WriteVideo(const std::filesystem::path& file, int width, int height, int frames, std::string* error,
                const char* container) {
    const auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    Output out;
    if (avformat_alloc_output_context2(&out.format, nullptr, container, file.string().c_str()) < 0) return fail("no muxer");
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return fail("no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(out.format, nullptr);
    out.codec = avcodec_alloc_context3(encoder);
    if (!stream || !out.codec) return fail("out of memory");
    out.codec->width = width;
    out.codec->height = height;
    out.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    out.codec->time_base = AVRational{1, 10};
    out.codec->framerate = AVRational{10, 1};
    out.codec->gop_size = 5;
    // Some containers keep the codec's header once for the whole file instead of in the stream;
    // the encoder has to know before it is opened.
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER) out.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(out.codec, encoder, nullptr) < 0) return fail("cannot open the encoder");
    // Copied after opening, so that the header data the encoder produced comes along.
    avcodec_parameters_from_context(stream->codecpar, out.codec);
    stream->time_base = out.codec->time_base;
    stream->avg_frame_rate = out.codec->framerate;
    if (avio_open(&out.format->pb, file.string().c_str(), AVIO_FLAG_WRITE) < 0) return fail("cannot open the file");
    if (avformat_write_header(out.format, nullptr) < 0) return fail("cannot write the header");
    out.frame = av_frame_alloc();
    out.packet = av_packet_alloc();
    out.frame->format = out.codec->pix_fmt;
    out.frame->width = width;
    out.frame->height = height;
    if (av_frame_get_buffer(out.frame, 0) < 0) return fail("no frame buffer");
    for (int i = 0; i < frames; ++i) {
        // The encoder may still hold a reference to the last picture; this gives the frame a
        // buffer of its own before it is painted over.
        av_frame_make_writable(out.frame);
        // Brightness steps by frame; the colour planes stay grey.
        const int luma = 30 + (i * 180) / (frames > 1 ? frames - 1 : 1);
        // Filled row by row because linesize may be larger than the width.
        for (int y = 0; y < height; ++y) std::fill_n(out.frame->data[0] + y * out.frame->linesize[0], width, luma);
        // In 4:2:0 the two colour planes have half the width and height, and 128 is neutral.
        for (int p = 1; p < 3; ++p)
            for (int y = 0; y < height / 2; ++y) std::fill_n(out.frame->data[p] + y * out.frame->linesize[p], width / 2, 128);
        out.frame->pts = i;
        if (avcodec_send_frame(out.codec, out.frame) < 0 || !Drain(out, *stream)) return fail("cannot encode");
    }
    if (avcodec_send_frame(out.codec, nullptr) < 0 || !Drain(out, *stream)) return fail("cannot finish encoding");
    if (av_write_trailer(out.format) < 0) return fail("cannot write the trailer");
    return true;
}

}  // namespace media_test
