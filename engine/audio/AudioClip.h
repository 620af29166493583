#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound, decoded into memory as interleaved signed 16-bit samples at its own rate and channel
// count. Immutable and shared (shared_ptr) between every source that plays it.
class AudioClip {
public:
    // From interleaved 16-bit samples (procedural sounds). Null with `error` when the channel
    // count (1 … 8), the rate or the sample count does not fit.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<std::int16_t> samples, int channels,
                                                   int frequency, std::string& error);
    // From interleaved float samples in −1 … 1 (clamped).
    static std::shared_ptr<const AudioClip> CreateFromFloat(std::string name, std::span<const float> samples,
                                                            int channels, int frequency, std::string& error);
    // A WAV or Ogg Vorbis file (told apart by content), named after the file's stem. Null with
    // `error` naming the file when it cannot be read or decoded.
    static std::shared_ptr<const AudioClip> LoadFile(const std::filesystem::path& path, std::string& error);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f; }
    const std::vector<std::int16_t>& data() const { return data_; }

private:
    AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency)
        : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {}

    std::string name_;
    std::vector<std::int16_t> data_;
    int channels_;
    int frequency_;
};

}  // namespace engine
