#pragma once
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound as interleaved signed 16-bit samples at its own rate and channel count. Immutable and
// shared (shared_ptr) between every source that plays it. An Ogg Vorbis file is kept encoded
// and decoded on the first call of data(): loading reads only its header, so a minute of music
// costs nothing where nothing is heard (headless runs) and nothing until it first plays.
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
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f; }
    // The samples; an encoded clip is decoded on the first call (a stream that turns out not to
    // decode, although its header read, gives silence of its length and a warning).
    const std::vector<std::int16_t>& data() const;
    // Whether the samples are in memory yet.
    bool decoded() const;
    // Starts decoding on a worker thread, so a later data() (the clip's first play) doesn't
    // stall a frame; nothing when the clip is decoded or decoding.
    void Prefetch() const;

private:
    AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency)
        : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency),
          frames_(channels > 0 ? static_cast<int>(data_.size()) / channels : 0) {}
    AudioClip(std::string name, std::vector<std::uint8_t> encoded, int channels, int frequency, int frames)
        : name_(std::move(name)), encoded_(std::move(encoded)), channels_(channels), frequency_(frequency), frames_(frames) {}
    void Decode() const;

    std::string name_;
    mutable std::vector<std::int16_t> data_;
    mutable std::vector<std::uint8_t> encoded_;  // an Ogg Vorbis stream not decoded yet
    mutable std::once_flag decodeOnce_;
    mutable std::mutex prefetchMutex_;
    mutable std::future<void> prefetch_;  // waited for when the clip goes
    int channels_;
    int frequency_;
    int frames_;
};

}  // namespace engine
