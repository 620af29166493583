#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/media/DecodedImage.h"

namespace engine {

// Decodes PNG, JPEG, GIF (its first frame), BMP and TGA files from bytes that may be hostile:
// the size is checked from the header before any pixel is decoded.
class ImageDecoder {
public:
    // Pictures larger than this on either side are refused without being decoded.
    static constexpr int kMaxSide = 4096;

    // The picture, or nullopt with *error saying why (not a picture, truncated, too large).
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes, std::string* error);
};

}  // namespace engine
