#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but keeps what it was asked, for headless runs and tests. A voice lasts until
// it is stopped (sources stop theirs when their clip ends).
class NullAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void FadeOut(VoiceId voice, float seconds) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetAllPaused(bool paused) override { allPaused_ = paused; }

    int voiceCount() const { return static_cast<int>(voices_.size()); }
    long playCount() const { return plays_; }
    // −1 for an unknown voice.
    float VoiceVolume(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    float masterVolume() const { return masterVolume_; }
    bool allPaused() const { return allPaused_; }
    // How the most recent voice was started, and how long the most recent fade-out was.
    const VoiceStart& lastStart() const { return lastStart_; }
    const std::string& lastClipName() const { return lastClipName_; }
    float lastFadeOut() const { return lastFadeOut_; }

private:
    struct Voice {
        VoiceId id;
        const AudioClip* clip;
        bool loop;
        float volume;
        bool paused;
    };
    const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice);

    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    long plays_ = 0;
    float masterVolume_ = 1.0f;
    bool allPaused_ = false;
    VoiceStart lastStart_;
    std::string lastClipName_;
    float lastFadeOut_ = 0.0f;
};

}  // namespace engine
