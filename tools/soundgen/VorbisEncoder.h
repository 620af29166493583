#pragma once
#include <cstdint>
#include <string>

#include "tools/soundgen/Clip.h"

namespace soundgen {

// Ogg Vorbis files through Debian's libvorbis encoder, the same bytes for the same clip: the
// stream's serial number is derived from the clip's name rather than drawn at random.
class VorbisEncoder {
public:
    VorbisEncoder() = delete;
    // `quality` is libvorbis's VBR quality, -0.1 … 1.
    static std::string Encode(const Clip& clip, float quality, std::uint32_t serial);
    // Decodes a file Encode wrote (stb_vorbis, as the game does), so what ships can be measured.
    static Clip Decode(const std::string& bytes, Category category);
};

}  // namespace soundgen
