/*
 * Turns the bytes of a picture file into a DecodedImage through stb_image, reading the size first
 * and the pixels after, and reports each failure through one helper that fills the optional error
 * text.
 */
#include "engine/media/ImageDecoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace engine {

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<DecodedImage> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (bytes.empty()) return fail("no bytes");
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("too many bytes");
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels))
        return fail(std::string("not a picture: ") + stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return fail("picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large");
    // The last argument asks for four channels whatever the file has, which the size computed
    // below relies on; `channels` still receives the file's own count. The deleter frees stb's
    // buffer on each way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) return fail(std::string("cannot decode the picture: ") + stbi_failure_reason());
    DecodedImage image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::memcpy(image.rgba.data(), pixels.get(), image.rgba.size());
    return image;
}

}  // namespace engine
