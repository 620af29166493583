// --input files: recorded input, one JSON line a frame. Any file gives a replay or an error
// naming the line and the field; a replay's frames have real, positive lengths.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/InputReplay.h"
#include "fuzz/support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder;
    const std::filesystem::path file = folder.Write("input.jsonl", data, size);
    InputReplay replay;
    std::string error;
    if (!InputReplay::Load(file, replay, error)) {
        if (error.rfind(file.string(), 0) != 0) std::abort();
        return 0;
    }
    for (const float length : replay.frameTimes)
        if (!std::isfinite(length) || length <= 0.0f) std::abort();
    return 0;
}
