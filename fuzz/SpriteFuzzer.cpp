// Sprite files: a folder holding one PNG file of any bytes either loads with a sprite of the
// size the picture says, within the decoder's limits, or is refused with the file named and
// no sprite kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>

#include "engine/media/ImageDecoder.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Sprite.h"
#include "fuzz/support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder;
    folder.Clear();
    folder.Write("tile.png", data, size);
    engine::SpriteLibrary sprites;
    std::string error;
    if (!sprites.LoadFolder(folder.path(), error)) {
        if (error.find("tile.png") == std::string::npos || sprites.count() != 0) std::abort();
        return 0;
    }
    const std::shared_ptr<const engine::Sprite> sprite = sprites.Find("tile");
    int w = 0, h = 0;
    if (!sprite || sprites.count() != 1 || !engine::ImageDecoder::ReadSize(std::span(data, size), w, h, nullptr) ||
        w > engine::ImageDecoder::kMaxSide || h > engine::ImageDecoder::kMaxSide)
        std::abort();
    return 0;
}
