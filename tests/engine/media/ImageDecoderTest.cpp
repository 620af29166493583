// Pictures from untrusted bytes: decoded when whole, refused with a reason otherwise.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <string>
#include <vector>

#include "engine/media/ImageDecoder.h"

namespace {

// Builds a PNG in memory whose pixel n is (200, n mod 256, 10, 255), counted row by row from the
// top left. The green byte therefore tells where a pixel came from, and a decoder that swaps rows
// or channels is noticed.
std::vector<std::uint8_t> Png(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200;
        rgba[i + 1] = static_cast<std::uint8_t>(i / 4);
        rgba[i + 2] = 10;
        rgba[i + 3] = 255;
    }
    std::vector<std::uint8_t> file;
    // The writer hands its output to the callback, which appends to the vector passed as context,
    // so output in several pieces would work too.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(out);
            bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &file, width, height, 4, rgba.data(), width * 4);
    return file;
}

TEST(ImageDecoderTest, AWholePictureDecodesToRgba) {
    const std::vector<std::uint8_t> png = Png(5, 3);
    std::string error;
    const auto image = engine::ImageDecoder::Decode(png, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    ASSERT_EQ(image->rgba.size(), 5u * 3u * 4u);
    EXPECT_EQ(image->rgba[0], 200);
    // In a picture 5 wide, pixel 7 is row 1, column 2.
    EXPECT_EQ(image->rgba[4 * 7 + 1], 7);  // rows from the top
}

TEST(ImageDecoderTest, BytesThatAreNoWholePictureAreRefused) {
    std::vector<std::uint8_t> truncated = Png(16, 16);
    truncated.resize(truncated.size() / 2);
    // A PNG header that claims 100000 × 100000 pixels: refused before any pixel is made.
    std::vector<std::uint8_t> huge = Png(1, 1);
    const std::uint8_t side[4] = {0x00, 0x01, 0x86, 0xA0};
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    const std::string html = "<html>not found</html>";
    // Two shapes our copy of stb mishandles (the fuzzer's finds): a PNG whose first image data
    // chunk is empty, a JPEG Huffman table of more than 256 codes.
    std::vector<std::uint8_t> emptyChunk = Png(4, 3);
    const std::uint8_t idat[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    emptyChunk.insert(emptyChunk.begin() + 33, idat, idat + 12);
    const std::vector<std::uint8_t> overfull = {0xff, 0xd8, 0xff, 0xff, 0xc4, 0xf0, 0x11, 0x00, 0x40, 0xff};
    for (const auto& [bytes, what] : std::vector<std::pair<std::vector<std::uint8_t>, std::string>>{
             {{}, "empty"},
             {truncated, "truncated"},
             {huge, "huge"},
             {std::vector<std::uint8_t>(html.begin(), html.end()), "html"},
             {emptyChunk, "empty first image chunk"},
             {overfull, "overfull Huffman table"},
         }) {
        std::string error;
        EXPECT_FALSE(engine::ImageDecoder::Decode(bytes, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

}  // namespace
