#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Writes pictures as PNG files (stb_image_write).
class PngWriter {
public:
    // `rgba`: `width` × `height` pixels, rows from the top. False with `error` naming the file
    // when the size does not match or the file cannot be written.
    static bool Write(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba,
                      std::string& error);
};

}  // namespace engine
