/*
 * Drives the registered sources in two steps a frame: BeginFrame advances their clocks, and
 * EndFrame sends volumes, master volume and pause before the backend's own update. The last master
 * volume and pause state sent are remembered, so the backend hears of them when they change.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Starting with the null backend keeps backend_ from being null, which backend() and the frame
// steps rely on.
AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Ids belong to the backend that gave them out, so sources forget theirs before it is
    // replaced.
    for (auto& h : sources_)
        if (AudioSource* s = h.Get()) s->DropVoices();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // −1 lies outside the clamped range 0 … 1, so the next EndFrame is sure to send the master
    // volume to the new backend.
    sentMaster_ = -1.0f;
    sentPause_ = false;
}

void AudioSystem::Register(AudioSource& source) {
    // A second entry for the same source would advance its clock twice a frame.
    for (const auto& h : sources_)
        if (h.Get() == &source) return;
    sources_.emplace_back(source);
}

void AudioSystem::Unregister(AudioSource& source) {
    // The handle is emptied rather than erased, so positions in the list hold until EndFrame
    // sweeps it.
    for (auto& h : sources_)
        if (h.Get() == &source) h.Reset();
}

void AudioSystem::Register(AudioListener& listener) {
    for (const auto& h : listeners_)
        if (h.Get() == &listener) return;
    std::erase_if(listeners_, [](const Handle<AudioListener>& h) { return !h; });
    listeners_.emplace_back(listener);
    if (listeners_.size() > 1)
        Log::Warning("AudioListener: " + std::to_string(listeners_.size()) +
                     " listeners are enabled; only the first is heard from");
}

void AudioSystem::Unregister(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Handle<AudioListener>& h) { return !h || h.Get() == &listener; });
}

AudioListener* AudioSystem::activeListener() const {
    for (const auto& h : listeners_)
        if (AudioListener* l = h.Get()) return l;
    return nullptr;
}

float AudioSystem::VariationValue(float lo, float hi) {
    // By hand rather than std::uniform_real_distribution, whose draws differ between
    // standard libraries.
    const float u = static_cast<float>(variation_() - std::minstd_rand::min()) /
                    static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    // u runs from 0 to 1 with both ends possible, so a draw of 0.5 between −0.05 and 0.05 gives 0.
    return lo + (hi - lo) * u;
}

int AudioSystem::VariationIndex(int count) {
    if (count <= 1) return 0;
    return static_cast<int>((variation_() - std::minstd_rand::min()) % static_cast<std::uint32_t>(count));
}

void AudioSystem::BeginFrame() {
    // With the listener paused no source advances, so play times stand still along with the sound.
    if (AudioListener::pause) return;
    const float dt = Time::unscaledDeltaTime;
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].Get()) s->Advance(dt, *backend_);
}

void AudioSystem::EndFrame() {
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    for (auto& h : sources_)
        if (AudioSource* s = h.Get()) s->SyncVolume(*backend_);
    const float master = std::clamp(AudioListener::volume, 0.0f, 1.0f);
    if (master != sentMaster_) {
        sentMaster_ = master;
        backend_->SetMasterVolume(master);
    }
    if (AudioListener::pause != sentPause_) {
        sentPause_ = AudioListener::pause;
        backend_->SetAllPaused(sentPause_);
    }
    backend_->Update();
}

}  // namespace engine
