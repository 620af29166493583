#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory: RGBA, 8 bits a channel, rows from the top.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4 bytes
};

}  // namespace engine
