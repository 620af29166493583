// Downloaded promotion videos, through our decoder with the creatives' limits: any file gives
// a loop of frames no larger than the decoder's frame size, at a sane rate, or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/support/ScratchFolder.h"
#include "ui/CreativeDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder;
    const std::filesystem::path file = folder.Write("creative.mp4", data, size);
    const CreativeDecoder::Result result = CreativeDecoder::DecodeVideo(file);
    if (!result.ok) {
        if (result.error.empty() || !result.frames.empty()) std::abort();
        return 0;
    }
    const engine::VideoDecoder::Limits limits = CreativeDecoder::VideoLimits();
    if (result.frames.empty() || static_cast<int>(result.frames.size()) > limits.maxFrames ||
        !(result.secondsPerFrame >= 1.0f / 121.0f && result.secondsPerFrame <= 1.0f))
        std::abort();
    for (const engine::DecodedImage& frame : result.frames)
        if (frame.width <= 0 || frame.height <= 0 || frame.width > limits.maxSide || frame.height > limits.maxSide ||
            frame.rgba.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4 ||
            frame.width != result.frames.front().width || frame.height != result.frames.front().height)
            std::abort();
    return 0;
}
