#pragma once
#include <filesystem>
#include <string>

namespace media_test {

// Writes a video of `frames` frames of width × height at 10 frames a second (MPEG-4 part 2) in
// `container` (FFmpeg's name: "mp4", "avi"):
// frame i is filled with a colour of its own, so a decoder's frames can be told apart.
// False with *error on failure. fixtures/tile.mp4 is WriteVideo(file, 96, 96, 10).
bool WriteVideo(const std::filesystem::path& file, int width, int height, int frames, std::string* error,
                const char* container = "mp4");

}  // namespace media_test
