// Downloaded pictures: any bytes give a picture of the size it says, within the decoder's
// limits, or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/media/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto image = engine::ImageDecoder::Decode(std::span(data, size), &error);
    if (!image) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 || image->width > engine::ImageDecoder::kMaxSide ||
        image->height > engine::ImageDecoder::kMaxSide ||
        image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
        std::abort();
    return 0;
}
