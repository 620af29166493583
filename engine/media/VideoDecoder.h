#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/media/DecodedVideo.h"

namespace engine {

// Decodes the start of a video file (MP4, AVI, Matroska or WebM; any codec FFmpeg has) into
// small RGBA frames, for a tile that loops them. The file may be hostile: only those container
// readers run, nothing opens another file or address, and the sizes and the work are bounded.
class VideoDecoder {
public:
    struct Limits {
        int maxFrames = 48;         // frames kept (the loop)
        int maxSide = 160;          // frames are scaled down to fit this square
        int maxSourceSide = 4096;   // a larger picture in the file is refused
        int maxPackets = 2000;      // packets read before giving up
        std::uintmax_t maxFileBytes = 64u << 20;  // a longer file is refused unread
    };

    // The frames, or nullopt with *error saying why (no such video, no frame decoded).
    static std::optional<DecodedVideo> Decode(const std::filesystem::path& file, std::string* error);
    static std::optional<DecodedVideo> Decode(const std::filesystem::path& file, const Limits& limits, std::string* error);
};

}  // namespace engine
