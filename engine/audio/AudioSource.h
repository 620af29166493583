#pragma once
#include <array>
#include <memory>
#include <vector>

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
    // Playback speed and pitch, 1 as recorded (read when a clip starts).
    float pitch = 1.0f;

    // Variation for sounds heard again and again: each Play picks `clip` or one of `variants`,
    // and each Play and one-shot draws a pitch within ±`pitchJitter` (0.05 = 5 %) and a volume
    // within ±`volumeJitterDb` decibels (never above full volume). The draws come from the
    // audio system's own generator, so the game's random numbers stay untouched.
    std::vector<std::shared_ptr<const AudioClip>> variants;
    float pitchJitter = 0.0f;
    float volumeJitterDb = 0.0f;
    // Seconds of fade when the clip starts and when it is stopped, so loops don't start or end
    // on a hard edge (isPlaying is false at once on Stop; the tail fades on its own).
    float fadeIn = 0.0f;
    float fadeOut = 0.0f;

    // Plays `clip` from its start (restarting it if playing). A disabled source, or one without
    // a clip, logs a warning and does nothing.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once at volume × volumeScale, beside whatever is playing.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

    // `next` will be played on this source soon: the sound device may get it ready meanwhile.
    void Prepare(const std::shared_ptr<const AudioClip>& next) const;

    // Turns everything this source plays down by `depthDb` at once, recovering linearly over
    // `seconds` of real time (music ducking under a punch). A deeper duck replaces a shallower one.
    void Duck(float depthDb, float seconds);
    float duckDb() const { return duckDb_; }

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
        float rate = 1.0f;  // its pitch: clip seconds per real second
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
    void StartVoice(Voice& v, std::shared_ptr<const AudioClip> c, bool looping, float scale, float fade);
    void EndVoice(Voice& v, float fade = 0.0f);
    // The clip a Play starts: `clip`, or a draw among it and `variants`.
    std::shared_ptr<const AudioClip> PickClip() const;
    AudioBackend* Backend() const;

    Voice main_;
    std::array<Voice, kMaxOneShots> shots_;
    bool paused_ = false;
    float duckDb_ = 0.0f;
    float duckRecovery_ = 0.0f;  // dB a second
};

}  // namespace engine
