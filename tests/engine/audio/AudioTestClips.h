/*
 * Makes sine clips for the audio tests, so a test chooses a length and needs no sound file.
 */
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audio_test {

// A mono sine tone of `seconds` at 22050 Hz.
inline std::shared_ptr<const engine::AudioClip> Tone(const char* name, float seconds) {
    const int rate = 22050;
    // The cast drops a fraction of a sample; 0.5 s gives 11025.
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.06f);
    std::string error;
    return engine::AudioClip::CreateFromFloat(name, samples, 1, rate, error);
}

}  // namespace audio_test
