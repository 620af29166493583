/*
 * Checks the picture's size against its buffer, then has stb_image_write encode it as four-channel
 * rows without padding.
 */
#include "engine/render/PngWriter.h"

#include <stb_image_write.h>

namespace engine {

bool PngWriter::Write(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba,
                      std::string& error) {
    // Sides are checked first, as a negative one would convert to a huge size_t. A 2 × 3 picture
    // needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "cannot write " + path.string() + ": the picture's size does not match its pixels";
        return false;
    }
    if (!stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path.string() + " (is the folder there and writable?)";
        return false;
    }
    return true;
}

}  // namespace engine
