/*
 * Converts clips to Ogg Vorbis bytes in memory and back. Encode sets up libvorbis in a fixed
 * order, writes the three header packets, then feeds the samples in chunks and calls Drain after
 * each, which moves finished audio from blocks to packets to pages to the output string. The
 * Encoder struct owns the C state, so a throw on the way still frees it. Decode goes through
 * stb_vorbis instead and returns float channels again.
 */
#include "tools/soundgen/VorbisEncoder.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <cstdlib>
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace soundgen {
namespace {

// libvorbis's C state, freed in the reverse order of its set-up whatever happens.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Tells the destructor whether dsp, block and stream were set up; when Encode throws before
    // that, only comment and info are cleared.
    bool dspReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (dspReady) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would free the same memory twice, and dsp keeps a pointer to info, so the struct must
    // stay where it is.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void Append(std::string& out, const ogg_page& page) {
        // A page only points into the stream's own memory, so its bytes are copied out before the
        // stream is used again.
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }
    // Every finished block into packets, every full page into `out`.
    void Drain(std::string& out) {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is asked for here: the block goes through the bitrate stage, which hands
            // out the packets below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page)) Append(out, page);
            }
        }
    }
};

}  // namespace

std::string VorbisEncoder::Encode(const Clip& clip, float quality, std::uint32_t serial) {
    const auto channels = static_cast<int>(clip.channels.size());
    if (channels < 1 || channels > 2) throw std::runtime_error("vorbis: only mono and stereo clips");
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, channels, clip.rate, quality) != 0)
        throw std::runtime_error("vorbis: the encoder refuses this rate or quality");
    vorbis_comment_add_tag(&e.comment, "ENCODER", "soundgen");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    // The mask clears the top bit, so the serial is never a negative int.
    ogg_stream_init(&e.stream, static_cast<int>(serial & 0x7FFFFFFF));
    e.dspReady = true;

    std::string out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    // A Vorbis stream must start with these three packets in this order, before any audio.
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers end on a page of their own, as the format asks.
    while (ogg_stream_flush(&e.stream, &page)) e.Append(out, page);

    const std::size_t frames = clip.channels[0].size();
    constexpr std::size_t kChunk = 4096;
    // 10000 frames go in as 4096, 4096 and 1808. The count comes from the first channel, so a
    // second one must be at least as long.
    for (std::size_t at = 0; at < frames; at += kChunk) {
        const std::size_t n = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (int c = 0; c < channels; ++c)
            for (std::size_t i = 0; i < n; ++i) buffer[c][i] = clip.channels[static_cast<std::size_t>(c)][at + i];
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        e.Drain(out);
    }
    // Zero frames marks the end of the stream, so the encoder gives up its last blocks; the flush
    // after Drain writes out any page not yet full.
    vorbis_analysis_wrote(&e.dsp, 0);
    e.Drain(out);
    while (ogg_stream_flush(&e.stream, &page)) e.Append(out, page);
    return out;
}

Clip VorbisEncoder::Decode(const std::string& bytes, Category category) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    // Returns the frames per channel, or a negative number on failure, and allocates `pcm` itself.
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    if (frames < 0 || !pcm) throw std::runtime_error("vorbis: the encoded stream does not decode");
    Clip clip;
    clip.category = category;
    clip.rate = rate;
    clip.channels.assign(static_cast<std::size_t>(channels), Synth::Buffer(static_cast<std::size_t>(frames)));
    // The samples are interleaved: frame i of channel c sits at i * channels + c. Dividing by
    // 32768 maps 16 bits to -1 … just under 1.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            clip.channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] =
                static_cast<float>(pcm[i * channels + c]) / 32768.0f;
    // stb_vorbis allocates with malloc, so this is freed with free and not delete.
    std::free(pcm);
    return clip;
}

}  // namespace soundgen
