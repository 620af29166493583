#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/media/DecodedImage.h"

namespace engine {

// Decodes PNG, JPEG, GIF (its first frame), BMP and TGA files from bytes that may be hostile:
// the size is checked from the header before any pixel is decoded. The decoder (stb_image) is
// compiled into this file, so the sanitizers and the fuzzer see inside it; every picture the
// engine reads (downloads, sprites, textures) comes through here.
class ImageDecoder {
public:
    // Pictures larger than this on either side are refused without being decoded.
    static constexpr int kMaxSide = 4096;
    // Picture files longer than this are not read.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // The picture, or nullopt with *error saying why (not a picture, truncated, too large).
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes, std::string* error);
    // The same with a tighter limit: larger than `maxSide` (at most kMaxSide) on a side is refused.
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes, int maxSide, std::string* error);
    // The picture's size from its header alone; false with *error when it is none or too large.
    static bool ReadSize(std::span<const std::uint8_t> bytes, int& width, int& height, std::string* error);

    // The same for a file (at most kMaxFileBytes long).
    static std::optional<DecodedImage> DecodeFile(const std::filesystem::path& file, std::string* error);
    static bool ReadFileSize(const std::filesystem::path& file, int& width, int& height, std::string* error);
};

}  // namespace engine
