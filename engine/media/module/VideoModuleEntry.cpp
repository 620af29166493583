// The entry points of libiconrush-video.so: the video decoder behind a C name, so the program
// finds it with dlsym.
#include "engine/media/DecodedVideo.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoModuleAbi.h"

extern "C" {

__attribute__((visibility("default"))) int iconrush_video_abi() { return engine::kVideoModuleAbi; }

__attribute__((visibility("default"))) bool iconrush_video_decode(const char* file,
                                                                  const engine::VideoDecoder::Limits* limits,
                                                                  engine::DecodedVideo* out, std::string* error) {
    std::optional<engine::DecodedVideo> video = engine::VideoDecoder::Decode(file, *limits, error);
    if (!video) return false;
    *out = std::move(*video);
    return true;
}
}
