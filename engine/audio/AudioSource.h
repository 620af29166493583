#pragma once
#include <array>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a clip, plus one-shots layered over it. The source keeps its own play time in real
// (unscaled) seconds against each clip's length, so isPlaying is the same with or without a
// sound device. Volume and mute changes reach the sound at the end of the frame; `loop` is
// read when Play starts.
class AudioSource final : public Component {
public:
    // Up to this many one-shots sound at once; a further one replaces the oldest.
    static constexpr int kMaxOneShots = 8;

    AudioSource() = default;
    // Copies the settings; the copy is silent.
    AudioSource(const AudioSource& other);

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // 0 … 1
    // A muted source goes on playing, silently.
    bool mute = false;
    // Plays `clip` each time the component becomes enabled and active.
    bool playOnAwake = true;

    // Plays `clip` from its start (restarting it if playing). A disabled source, or one without
    // a clip, logs a warning and does nothing.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once at volume × volumeScale, beside whatever is playing.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

    // The clip or any one-shot is playing (paused counts as not playing).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const { return main_.active ? main_.time : 0.0f; }
    int oneShotCount() const;
    // The backend voice of the clip (0 when not playing or not sounding), for tests and tools.
    VoiceId voice() const { return main_.active ? main_.id : 0; }

    // The AudioSystem's per-frame calls: time passes, sounds that ended are released; then the
    // current volume reaches the backend.
    void Advance(float seconds, AudioBackend& backend);
    void SyncVolume(AudioBackend& backend);
    // The backend is being replaced: forget its voices (play time goes on, silently).
    void DropVoices();

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float time = 0.0f;
        float scale = 1.0f;
        float sentVolume = -1.0f;
        VoiceId id = 0;
        bool loop = false;
        bool active = false;
    };

    // OnEnable: registers with the AudioSystem; plays when `playOnAwake` and there is a clip.
    void OnEnable() override;
    // OnDisable / OnDestroy: stops everything.
    void OnDisable() override;
    void OnDestroy() override;

    float Effective(const Voice& v) const;
    void StartVoice(Voice& v, std::shared_ptr<const AudioClip> c, bool looping, float scale);
    void EndVoice(Voice& v);
    AudioBackend* Backend() const;

    Voice main_;
    std::array<Voice, kMaxOneShots> shots_;
    bool paused_ = false;
};

}  // namespace engine
