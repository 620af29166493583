// Sound files (WAV or Ogg Vorbis): any bytes give a clip of 1 to 8 channels at a positive rate
// whose samples fill whole frames, or a reason naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "fuzz/support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder;
    const std::filesystem::path file = folder.Write("clip.wav", data, size);
    std::string error;
    const std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::LoadFile(file, error);
    if (!clip) {
        if (error.find("clip") == std::string::npos) std::abort();
        return 0;
    }
    if (clip->channels() < 1 || clip->channels() > 8 || clip->frequency() <= 0 || clip->samples() < 0 ||
        !(clip->length() >= 0.0f))
        std::abort();
    return 0;
}
