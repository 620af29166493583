#pragma once
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// What a clip is for, which sets its loudness target and its format.
enum class Category { Music, Effect };

// A finished clip: one buffer per channel (1 mono, 2 stereo) at `rate`.
struct Clip {
    Category category = Category::Effect;
    int rate = Synth::kEffectsRate;
    std::vector<Synth::Buffer> channels;

    float seconds() const {
        return channels.empty() ? 0.0f : static_cast<float>(channels[0].size()) / static_cast<float>(rate);
    }
};

}  // namespace soundgen
