/*
 * Draws RGB frames by arithmetic, has stb_image_write compress them into strings in memory, and
 * returns the bytes of a finished file. A picture is one frame as PNG; the video is a run of JPEG
 * frames wrapped by hand in the RIFF layout of AVI. The chunks are built from the inside out,
 * because each one states its size before its data. Everything is drawn anew at each call.
 */
#include "tools/devserver/SampleMedia.h"

#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The stb writers may hand over their output in several pieces, so this appends to the string
// behind `context`.
void Collect(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// An RGB frame: a soft gradient in `hue` (0..1) with a light disc at (cx, cy).
std::vector<std::uint8_t> Frame(int width, int height, float hue, float cx, float cy) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
    // Three cosines about a third of a turn apart, each within 0..1. Hue 0 gives red 1.0 and green
    // and blue about 0.26; hues above 1 wrap round.
    const float r0 = 0.5f + 0.5f * std::cos(6.2832f * hue), g0 = 0.5f + 0.5f * std::cos(6.2832f * (hue - 0.33f)),
                b0 = 0.5f + 0.5f * std::cos(6.2832f * (hue - 0.67f));
    const float radius = 0.22f * static_cast<float>(std::min(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Runs from 0.45 at the top row to just under 1 at the bottom, so a channel times 255
            // still fits a byte.
            const float shade = 0.45f + 0.55f * static_cast<float>(y) / static_cast<float>(height);
            const bool disc = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy) < radius;
            std::uint8_t* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
            p[0] = static_cast<std::uint8_t>(255.0f * (disc ? 1.0f : r0 * shade));
            p[1] = static_cast<std::uint8_t>(255.0f * (disc ? 0.95f : g0 * shade));
            p[2] = static_cast<std::uint8_t>(255.0f * (disc ? 0.8f : b0 * shade));
        }
    return rgb;
}

// Low byte first, as RIFF requires on every platform: 0x10 is written as 10 00 00 00.
void U32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void U16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
// A RIFF chunk: four-letter id, size, data, padded to an even length.
std::string Chunk(const char* id, const std::string& data) {
    std::string out(id, 4);
    // The size leaves out the header and the padding: 5 bytes of data state 5 but take 8 + 5 + 1 =
    // 14.
    U32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    if (data.size() % 2) out.push_back('\0');
    return out;
}
std::string List(const char* type, const std::string& data) { return Chunk("LIST", std::string(type, 4) + data); }

}  // namespace

std::string SampleMedia::Picture(int index, int size) {
    const float c = static_cast<float>(size) * 0.5f;
    // The tenth-like steps of 0.13 give index 1 the hue 0.13 and index 9 the hue 1.17, which shows
    // as 0.17.
    const std::vector<std::uint8_t> rgb = Frame(size, size, 0.13f * static_cast<float>(index), c, c);
    std::string png;
    stbi_write_png_to_func(Collect, &png, size, size, 3, rgb.data(), size * 3);
    return png;
}

std::string SampleMedia::Video(int width, int height) {
    constexpr int kFrames = 24, kFps = 12;
    std::vector<std::string> frames;
    std::size_t largest = 0;
    for (int i = 0; i < kFrames; ++i) {
        // The last frame stands at 23/24 of the circle, one step before the first, so the loop
        // neither jumps nor repeats a frame.
        const float angle = 6.2832f * static_cast<float>(i) / kFrames;
        const std::vector<std::uint8_t> rgb =
            Frame(width, height, 0.6f, width * (0.5f + 0.3f * std::cos(angle)), height * (0.5f + 0.25f * std::sin(angle)));
        std::string jpeg;
        stbi_write_jpg_to_func(Collect, &jpeg, width, height, 3, rgb.data(), 85);
        // Has to read the size before the string is moved away below.
        largest = std::max(largest, jpeg.size());
        frames.push_back(std::move(jpeg));
    }
    // AVI with one MJPEG video stream: header list, frames, index.
    std::string avih;
    U32(avih, 1000000 / kFps);                       // microseconds per frame
    U32(avih, static_cast<std::uint32_t>(largest * kFps));  // max bytes per second
    U32(avih, 0);                                    // padding granularity
    U32(avih, 0x10);                                 // flags: has index
    U32(avih, kFrames);
    U32(avih, 0);                                    // initial frames
    U32(avih, 1);                                    // streams
    U32(avih, static_cast<std::uint32_t>(largest));  // suggested buffer size
    U32(avih, static_cast<std::uint32_t>(width));
    U32(avih, static_cast<std::uint32_t>(height));
    // Reserved fields, which bring the header to its fixed 56 bytes.
    for (int i = 0; i < 4; ++i) U32(avih, 0);

    std::string strh = "vidsMJPG";
    U32(strh, 0);  // flags
    U16(strh, 0);  // priority
    U16(strh, 0);  // language
    U32(strh, 0);  // initial frames
    U32(strh, 1);  // scale
    // 12 / 1 with 24 frames makes 2 seconds; this must agree with the frame time in the main
    // header.
    U32(strh, kFps);  // rate: frames per second = rate / scale
    U32(strh, 0);     // start
    U32(strh, kFrames);
    U32(strh, static_cast<std::uint32_t>(largest));
    U32(strh, 0xffffffffu);  // quality: default
    U32(strh, 0);            // sample size
    // The frame rectangle as left, top, right and bottom, in 16 bits each.
    U16(strh, 0);
    U16(strh, 0);
    U16(strh, static_cast<std::uint16_t>(width));
    U16(strh, static_cast<std::uint16_t>(height));

    std::string strf;  // BITMAPINFOHEADER
    // The structure's own size: the fields written here must add up to 40 bytes.
    U32(strf, 40);
    U32(strf, static_cast<std::uint32_t>(width));
    U32(strf, static_cast<std::uint32_t>(height));
    U16(strf, 1);
    U16(strf, 24);
    strf += "MJPG";
    // Size of one frame unpacked, 46080 bytes at 160 by 96.
    U32(strf, static_cast<std::uint32_t>(width * height * 3));
    for (int i = 0; i < 4; ++i) U32(strf, 0);

    std::string movi, idx1;
    std::uint32_t offset = 4;  // from the "movi" type
    for (const std::string& jpeg : frames) {
        const std::string chunk = Chunk("00dc", jpeg);
        idx1 += "00dc";
        U32(idx1, 0x10);  // key frame
        U32(idx1, offset);
        U32(idx1, static_cast<std::uint32_t>(jpeg.size()));
        // Advances by the padded chunk, while the index entry states the bare JPEG size. A first
        // JPEG of 1001 bytes fills 1010, so the second entry's offset is 4 + 1010 = 1014.
        offset += static_cast<std::uint32_t>(chunk.size());
        movi += chunk;
    }
    const std::string hdrl = List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));
    const std::string body = "AVI " + hdrl + List("movi", movi) + Chunk("idx1", idx1);
    std::string file = "RIFF";
    // Counts all that follows this field, the "AVI " type included, so the file is 8 bytes longer
    // than the number.
    U32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}
