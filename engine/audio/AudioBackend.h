#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

// A sound being played by a backend; 0 is none.
using VoiceId = std::uint32_t;

// How a voice starts, beyond its clip, loop and volume.
struct VoiceStart {
    // Playback speed, and so pitch: 1 as recorded, 1.05 five per cent faster and higher.
    float pitch = 1.0f;
    // Seconds from silence up to the voice's volume (0: at once).
    float fadeIn = 0.0f;
};

// What makes sound: SDL2_mixer on a desktop, NullAudioBackend headless. Sources keep their own
// play time, so what a game observes (is-playing, time) never depends on the backend.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;

    // Starts `clip` (looping forever when `loop`) at `volume` 0 … 1; 0 when it cannot play.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                         const VoiceStart& start) = 0;
    // Unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    // Lets the voice fade to silence over `seconds`, then stops it. The caller is done with the
    // voice at once; a backend that cannot fade stops it.
    virtual void FadeOut(VoiceId voice, float seconds) {
        (void)seconds;
        Stop(voice);
    }
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Whether the backend still has the voice (paused ones included).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Pauses or resumes everything (a voice paused on its own stays paused).
    virtual void SetAllPaused(bool paused) = 0;
    // `clip` is about to be needed: a backend that plays samples may get them ready now.
    virtual void Prepare(const std::shared_ptr<const AudioClip>& clip) { (void)clip; }
    // Once per frame: housekeeping.
    virtual void Update() {}
};

}  // namespace engine
