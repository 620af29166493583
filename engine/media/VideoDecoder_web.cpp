// The web version plays no promotion videos (FFmpeg would double the download): their tiles
// show the app's picture instead.
#include "engine/media/VideoDecoder.h"

namespace engine {

std::optional<DecodedVideo> VideoDecoder::Decode(const std::filesystem::path& file, std::string* error) {
    return Decode(file, Limits{}, error);
}

std::optional<DecodedVideo> VideoDecoder::Decode(const std::filesystem::path&, const Limits&, std::string* error) {
    if (error) *error = "videos are not played in the web version";
    return std::nullopt;
}

}  // namespace engine
