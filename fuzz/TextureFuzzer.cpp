// Texture files, as the renderer reads them: any file gives a picture of the size it says,
// within the decoder's limits, agreeing with the size read from its header alone, or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/media/ImageDecoder.h"
#include "fuzz/support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::ImageDecoder;
    static const ScratchFolder folder;
    const std::filesystem::path file = folder.Write("texture.png", data, size);
    std::string error;
    int w = 0, h = 0;
    const bool sized = ImageDecoder::ReadFileSize(file, w, h, &error);
    const std::optional<engine::DecodedImage> image = ImageDecoder::DecodeFile(file, &error);
    if (!image) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!sized || image->width != w || image->height != h || w <= 0 || h <= 0 || w > ImageDecoder::kMaxSide ||
        h > ImageDecoder::kMaxSide ||
        image->rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        std::abort();
    return 0;
}
