#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"

namespace engine {

class AudioListener;
class AudioSource;

// Owns the audio backend (NullAudioBackend until the client opens a device) and, each frame,
// advances enabled sources by the real time that passed and pushes their volumes to it.
class AudioSystem final : public SystemIn<SystemOrder::AudioPlayback, SystemOrder::Audio> {
public:
    AudioSystem();
    ~AudioSystem() override;

    // Sounds of the old backend stop; sources keep their play time. Set it at start-up.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *backend_; }

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    // The first enabled listener, or null.
    AudioListener* activeListener() const;

    // Draws for the sources' variation (pitch, volume, which variant): the audio's own
    // generator with a fixed seed, so sound never moves the game's random numbers.
    float VariationValue(float lo, float hi);
    int VariationIndex(int count);

    // Time passes (Time::unscaledDeltaTime: the frame just gone).
    void BeginFrame();
    // Volumes, master volume and pause reach the backend.
    void EndFrame();
    void Run(SystemOrder phase) override { phase == SystemOrder::AudioPlayback ? BeginFrame() : EndFrame(); }

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Handle<AudioSource>> sources_;
    std::vector<Handle<AudioListener>> listeners_;
    std::minstd_rand variation_{20240611u};
    float sentMaster_ = -1.0f;
    bool sentPause_ = false;
};

}  // namespace engine
