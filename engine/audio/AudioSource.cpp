/*
 * Runs one main voice and a fixed set of one-shot slots, each pairing a local clock with an
 * optional backend voice. StartVoice and EndVoice open and close a slot, Advance moves the clocks
 * and retires finished voices, and SyncVolume sends changed volumes. A slot's `active` flag, not
 * its backend id, decides whether it is playing, so an id of 0 just means silence. `paused_`
 * covers all slots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Voices and the paused flag are left out on purpose: a copied backend id would let one source
// stop or alter the other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      mute(other.mute),
      playOnAwake(other.playOnAwake) {}

AudioBackend* AudioSource::Backend() const {
    if (!Engine::Exists()) return nullptr;
    AudioSystem* system = Engine::Get().FindSystem<AudioSystem>();
    return system ? &system->backend() : nullptr;
}

// Both factors are clamped before multiplying: volume 1.5 with scale 0.5 gives 0.5, not 0.75.
float AudioSource::Effective(const Voice& v) const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::clamp(v.scale, 0.0f, 1.0f);
}

// Reuses the slot whatever its state. `c` is held by value, so it survives EndVoice clearing the
// slot's own clip.
void AudioSource::StartVoice(Voice& v, std::shared_ptr<const AudioClip> c, bool looping, float scale) {
    EndVoice(v);
    v.clip = std::move(c);
    v.time = 0.0f;
    v.scale = scale;
    v.loop = looping;
    v.active = true;
    AudioBackend* backend = Backend();
    // Recorded as already sent, so SyncVolume stays quiet until the volume really changes.
    v.sentVolume = Effective(v);
    v.id = backend ? backend->Play(v.clip, looping, v.sentVolume) : 0;
    // Reached when a one-shot is started on a paused source: it waits with the others until
    // UnPause.
    if (v.id != 0 && paused_) backend->SetPaused(v.id, true);
}

void AudioSource::EndVoice(Voice& v) {
    if (!v.active) return;
    if (v.id != 0)
        if (AudioBackend* backend = Backend()) backend->Stop(v.id);
    // Resetting the whole slot also releases its share of the clip.
    v = Voice{};
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': cannot play while disabled");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': Play without a clip");
        return;
    }
    // Play also resumes a paused source's one-shots.
    if (paused_) UnPause();
    StartVoice(main_, clip, loop, 1.0f);
}

void AudioSource::Stop() {
    EndVoice(main_);
    for (auto& s : shots_) EndVoice(s);
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    // Set before looking for a backend, because this flag alone stops the clocks in Advance.
    paused_ = true;
    AudioBackend* backend = Backend();
    if (!backend) return;
    if (main_.active && main_.id) backend->SetPaused(main_.id, true);
    for (auto& s : shots_)
        if (s.active && s.id) backend->SetPaused(s.id, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend* backend = Backend();
    if (!backend) return;
    if (main_.active && main_.id) backend->SetPaused(main_.id, false);
    for (auto& s : shots_)
        if (s.active && s.id) backend->SetPaused(s.id, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': cannot play while disabled");
        return;
    }
    if (!oneShot) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': PlayOneShot without a clip");
        return;
    }
    // A free slot, else the one that has played longest.
    Voice* slot = &shots_[0];
    for (auto& s : shots_) {
        if (!s.active) {
            slot = &s;
            break;
        }
        // The strict comparison keeps the earlier slot when play times are equal.
        if (s.time > slot->time) slot = &s;
    }
    StartVoice(*slot, std::move(oneShot), false, volumeScale);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (main_.active) return true;
    return std::any_of(shots_.begin(), shots_.end(), [](const Voice& v) { return v.active; });
}

int AudioSource::oneShotCount() const {
    return static_cast<int>(std::count_if(shots_.begin(), shots_.end(), [](const Voice& v) { return v.active; }));
}

void AudioSource::Advance(float seconds, AudioBackend& backend) {
    if (paused_) return;
    auto step = [&](Voice& v) {
        if (!v.active) return;
        v.time += seconds;
        const float length = v.clip->length();
        // A clip of length 0 falls through here and ends on its first step, even when looping,
        // which also keeps fmod from dividing by zero.
        if (v.time < length) return;
        if (v.loop && length > 0.0f) {
            // Keeps the overshoot so loops don't drift: at 2.2 s in a 2 s clip the time becomes
            // 0.2. The backend loops by itself and isn't told.
            v.time = std::fmod(v.time, length);
            return;
        }
        if (v.id) backend.Stop(v.id);
        v = Voice{};
    };
    step(main_);
    for (auto& s : shots_) step(s);
}

void AudioSource::SyncVolume(AudioBackend& backend) {
    auto sync = [&](Voice& v) {
        if (!v.active || !v.id) return;
        const float e = Effective(v);
        if (e == v.sentVolume) return;
        v.sentVolume = e;
        backend.SetVolume(v.id, e);
    };
    sync(main_);
    for (auto& s : shots_) sync(s);
}

// Only the ids go; slots stay active and their clocks run on. Ids mean nothing to another backend
// and could match one of its own voices.
void AudioSource::DropVoices() {
    main_.id = 0;
    for (auto& s : shots_) s.id = 0;
}

void AudioSource::OnEnable() {
    Engine::Get().System<AudioSystem>().Register(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* system = Engine::Get().FindSystem<AudioSystem>()) system->Unregister(*this);
}

// Harmless after OnDisable, since EndVoice skips inactive slots.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
