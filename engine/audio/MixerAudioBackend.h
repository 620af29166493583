#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays through SDL2_mixer: each voice takes a mixer channel (more are allocated up to
// `maxChannels`; past that a sound is dropped). A clip is converted to the device's format
// once per pitch step (1 %), on its first play at that pitch, and kept while the clip lives; a
// clip already in the device's format plays from its own samples.
class MixerAudioBackend final : public AudioBackend {
public:
    struct Settings {
        int frequency = 44100;
        int channels = 2;  // output: 1 mono, 2 stereo
        int chunkSize = 1024;  // sample frames per mix (latency)
        int mixChannels = 32;
        int maxChannels = 128;  // at most 255
    };

    // Opens the audio device (SDL's driver choice, e.g. SDL_AUDIODRIVER=dummy). Null with
    // `error` when SDL or the mixer cannot start, or a mixer backend is already open.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    static std::unique_ptr<MixerAudioBackend> Open(const Settings& settings, std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string_view name() const override { return "SDL2_mixer"; }
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void FadeOut(VoiceId voice, float seconds) override;
    // Decodes an encoded clip on a worker thread.
    void Prepare(const std::shared_ptr<const AudioClip>& clip) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    void SetAllPaused(bool paused) override;
    void Update() override;

    // The device's actual format.
    int frequency() const { return frequency_; }
    int outputChannels() const { return outputChannels_; }
    int mixChannelCount() const { return static_cast<int>(channels_.size()); }
    int cachedClipCount() const { return static_cast<int>(cache_.size()); }
    // Channels sounding or fading out, as of the last Update.
    int busyChannelCount() const;

private:
    struct Converted;
    struct Channel {
        VoiceId voice = 0;
        std::shared_ptr<const AudioClip> clip;  // kept alive while its channel plays
        bool paused = false;
    };
    MixerAudioBackend() = default;
    Converted* ConvertedFor(const std::shared_ptr<const AudioClip>& clip, int pitchStep);
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;

    std::vector<Channel> channels_;
    std::vector<std::unique_ptr<Converted>> cache_;
    int maxChannels_ = 128;
    int frequency_ = 0;
    int outputChannels_ = 0;
    unsigned short format_ = 0;
    std::uint32_t serial_ = 0;
    bool allPaused_ = false;
    bool warnedFull_ = false;
};

}  // namespace engine
