#pragma once
#include <vector>

#include "engine/media/DecodedImage.h"

namespace engine {

// The first frames of a video as pictures, all of one size, and how long each is shown.
struct DecodedVideo {
    std::vector<DecodedImage> frames;
    float secondsPerFrame = 1.0f / 25.0f;
};

}  // namespace engine
