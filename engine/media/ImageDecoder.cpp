#include "engine/media/ImageDecoder.h"

// Our own copy of the decoder, static to this file: Debian's libstb exports the same names,
// and only a copy built with our flags is seen by the sanitizers and the fuzzer. Files are read
// by us (with a cap), so stb's own file functions stay out.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace engine {

namespace {

std::optional<std::vector<std::uint8_t>> ReadCapped(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    // In pieces up to one byte past the cap: a small file costs its size, a stream without end
    // no more than the cap.
    std::vector<std::uint8_t> bytes;
    char piece[64 * 1024];
    while (bytes.size() <= ImageDecoder::kMaxFileBytes && in.read(piece, sizeof piece).gcount() > 0)
        bytes.insert(bytes.end(), piece, piece + in.gcount());
    if (in.bad()) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    if (bytes.size() > ImageDecoder::kMaxFileBytes) {
        if (error) *error = file.string() + " is longer than " + std::to_string(ImageDecoder::kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    return bytes;
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

// stb copies an empty first image-data chunk of a PNG into a buffer it has not made yet
// (memcpy to null, undefined even for no bytes). Legal but never written by a real encoder:
// such a PNG is refused before it reaches stb.
bool HasEmptyImageChunk(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = BigEndian32(bytes.data() + at);
        if (std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0) return length == 0;
        if (length > bytes.size()) return false;  // stb refuses it itself
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

// stb builds a JPEG's Huffman table into 257 slots without checking that the table's 16 counts
// add up to at most 256: one more writes past the table. JPEG files whose tables do so are
// refused before stb reads them. The scan: markers up to each table, and the entropy-coded data
// after a scan header skipped to the next marker (progressive files have tables between scans).
bool HasOverfullHuffmanTable(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    // As stb reads: past the end, every byte is 0.
    const auto byte = [&](std::size_t i) -> std::size_t { return i < size ? bytes[i] : 0; };
    // The start marker, after as many fill bytes as stb skips.
    if (size < 4 || bytes[0] != 0xFF) return false;
    std::size_t at = 1;
    while (at < size && bytes[at] == 0xFF) ++at;
    if (at >= size || bytes[at] != 0xD8) return false;
    ++at;
    while (at + 1 < size) {
        // stb skips anything between segments up to the next marker, and so does this scan.
        if (bytes[at] != 0xFF) {
            ++at;
            continue;
        }
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) return false;
        const std::size_t length = byte(at + 2) << 8 | byte(at + 3);
        if (length < 2) return false;
        if (marker == 0xC4) {
            std::size_t left = length - 2;
            for (std::size_t p = at + 4; left > 0;) {
                if ((byte(p) >> 4) > 1 || (byte(p) & 15) > 3) return false;  // stb refuses it itself
                std::size_t count = 0;
                for (std::size_t i = 0; i < 16; ++i) count += byte(p + 1 + i);
                if (count > 256) return true;
                if (left < 17 + count) return false;
                left -= 17 + count;
                p += 17 + count;
            }
        }
        at += 2 + length;
        if (marker == 0xDA) {
            while (at + 1 < size && !(bytes[at] == 0xFF && bytes[at + 1] != 0 && (bytes[at + 1] < 0xD0 || bytes[at + 1] > 0xD7)))
                ++at;
        }
    }
    return false;
}

}  // namespace

bool ImageDecoder::ReadSize(std::span<const std::uint8_t> bytes, int& width, int& height, std::string* error) {
    width = height = 0;
    if (bytes.empty()) return Fail(error, "no bytes");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Fail(error, "too many bytes");
    if (HasEmptyImageChunk(bytes)) return Fail(error, "not a picture we read: a PNG whose first image data chunk is empty");
    if (HasOverfullHuffmanTable(bytes))
        return Fail(error, "not a picture we read: a JPEG Huffman table with more than 256 codes");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels))
        return Fail(error, std::string("not a picture: ") + stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return Fail(error, "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large");
    width = w;
    height = h;
    return true;
}

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    return Decode(bytes, kMaxSide, error);
}

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const std::uint8_t> bytes, int maxSide, std::string* error) {
    int w = 0, h = 0;
    if (!ReadSize(bytes, w, h, error)) return std::nullopt;
    if (w > maxSide || h > maxSide) {
        Fail(error, "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
                        std::to_string(maxSide) + " on a side");
        return std::nullopt;
    }
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4), stbi_image_free);
    if (!pixels) {
        Fail(error, std::string("cannot decode the picture: ") + stbi_failure_reason());
        return std::nullopt;
    }
    DecodedImage image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::memcpy(image.rgba.data(), pixels.get(), image.rgba.size());
    return image;
}

std::optional<DecodedImage> ImageDecoder::DecodeFile(const std::filesystem::path& file, std::string* error) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadCapped(file, error);
    if (!bytes) return std::nullopt;
    return Decode(*bytes, error);
}

bool ImageDecoder::ReadFileSize(const std::filesystem::path& file, int& width, int& height, std::string* error) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadCapped(file, error);
    if (!bytes) return (width = height = 0, false);
    return ReadSize(*bytes, width, height, error);
}

}  // namespace engine
