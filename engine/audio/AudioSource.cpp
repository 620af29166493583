/*
 * Keeps the play state of one main voice and a fixed set of one-shots. Play and PlayOneShot both
 * go through StartVoice, which settles pitch, gain and fade and asks the backend for a voice.
 * Advance then moves the clocks and releases what has ended, and SyncVolume passes on changed
 * volumes. A voice with id 0 makes no sound but stays active until its time is up, so play state
 * does not depend on a device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Voices, pause and duck keep their defaults: with a copied voice id, the copy could stop or
// change the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      pitch(other.pitch),
      variants(other.variants),
      pitchJitter(other.pitchJitter),
      volumeJitterDb(other.volumeJitterDb),
      fadeIn(other.fadeIn),
      fadeOut(other.fadeOut) {}

namespace {

AudioSystem* System() { return Engine::Exists() ? Engine::Get().FindSystem<AudioSystem>() : nullptr; }

// Amplitude, not power: −6 dB gives about 0.5 and −20 dB gives 0.1.
float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace

AudioBackend* AudioSource::Backend() const {
    AudioSystem* system = System();
    return system ? &system->backend() : nullptr;
}

// With volume 0.8, scale 0.5 and a 6 dB duck this is 0.8 × 0.5 × 0.501, about 0.2. Clamping the
// scale means an upward jitter on a full-scale voice has no effect.
float AudioSource::Effective(const Voice& v) const {
    if (mute) return 0.0f;
    const float duck = duckDb_ > 0.0f ? DbToGain(-duckDb_) : 1.0f;
    return std::clamp(volume, 0.0f, 1.0f) * std::clamp(v.scale, 0.0f, 1.0f) * duck;
}

std::shared_ptr<const AudioClip> AudioSource::PickClip() const {
    AudioSystem* system = System();
    if (variants.empty() || !system) return clip;
    // Index 0 stands for `clip` and the rest are shifted by one: three variants give a draw from 0
    // to 3, and 3 picks variants[2].
    const int pick = system->VariationIndex(static_cast<int>(variants.size()) + 1);
    return pick == 0 ? clip : variants[static_cast<std::size_t>(pick - 1)];
}

void AudioSource::StartVoice(Voice& v, std::shared_ptr<const AudioClip> c, bool looping, float scale, float fade) {
    // The old voice must end before the record is overwritten; its id would be lost and a loop
    // could sound on with nothing to stop it.
    EndVoice(v, fadeOut);
    AudioSystem* system = System();
    const float jitter = std::clamp(pitchJitter, 0.0f, 0.5f);
    // Jitter multiplies the pitch: pitch 2 with jitter 0.05 gives a rate from 1.9 to 2.1. Without
    // jitter nothing is drawn from the generator.
    const float rate = std::clamp(pitch, 0.25f, 4.0f) * (system && jitter > 0.0f ? 1.0f + system->VariationValue(-jitter, jitter) : 1.0f);
    const float db = std::clamp(volumeJitterDb, 0.0f, 24.0f);
    v.clip = std::move(c);
    v.time = 0.0f;
    // The drawn gain is kept in the scale, so later volume updates preserve it for as long as the
    // voice lasts.
    v.scale = scale * (system && db > 0.0f ? DbToGain(system->VariationValue(-db, db)) : 1.0f);
    v.rate = rate;
    v.loop = looping;
    v.active = true;
    AudioBackend* backend = Backend();
    // Remembered as sent, so SyncVolume stays quiet until the volume really changes.
    v.sentVolume = Effective(v);
    v.id = backend ? backend->Play(v.clip, looping, v.sentVolume, VoiceStart{rate, std::max(0.0f, fade)}) : 0;
    // A one-shot may be started on a paused source; it is held until UnPause. A non-zero id
    // implies that there is a backend.
    if (v.id != 0 && paused_) backend->SetPaused(v.id, true);
}

void AudioSource::EndVoice(Voice& v, float fade) {
    if (!v.active) return;
    if (v.id != 0)
        if (AudioBackend* backend = Backend()) {
            // A paused voice has nothing to fade.
            if (fade > 0.0f && !paused_) backend->FadeOut(v.id, fade);
            else backend->Stop(v.id);
        }
    // Cleared at once even when a fade was asked for: the source forgets the id and the backend
    // finishes the tail alone.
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
    // The pause has to be lifted by now, or StartVoice would hold the new voice.
    StartVoice(main_, PickClip(), loop, 1.0f, fadeIn);
}

void AudioSource::Stop() {
    EndVoice(main_, fadeOut);
    for (auto& s : shots_) EndVoice(s);
    // Reset last, because EndVoice reads it to choose between a fade and an immediate stop.
    paused_ = false;
}

void AudioSource::Prepare(const std::shared_ptr<const AudioClip>& next) const {
    if (AudioBackend* backend = Backend()) backend->Prepare(next);
}

void AudioSource::Duck(float depthDb, float seconds) {
    // Compared with what is left of the current duck: a 6 dB duck is ignored while 9 dB remain but
    // taken once that has recovered to 5. The negated test also turns away NaN.
    if (!(depthDb > 0.0f) || depthDb < duckDb_) return;
    duckDb_ = depthDb;
    // 6 dB over 0.5 s recovers at 12 dB a second; without a duration the duck is gone after a
    // millisecond of play time.
    duckRecovery_ = seconds > 0.0f ? depthDb / seconds : depthDb * 1000.0f;
}

void AudioSource::Pause() {
    if (paused_) return;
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
        if (s.time > slot->time) slot = &s;
    }
    // A replaced one-shot fades over `fadeOut`, while the new one starts without a fade and never
    // loops, whatever `loop` says.
    StartVoice(*slot, std::move(oneShot), false, volumeScale, 0.0f);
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
    if (duckDb_ > 0.0f) duckDb_ = std::max(0.0f, duckDb_ - duckRecovery_ * seconds);
    auto step = [&](Voice& v) {
        if (!v.active) return;
        // Time is counted in clip seconds: at rate 2 a 3 s clip ends after 1.5 real seconds.
        v.time += seconds * v.rate;
        const float length = v.clip->length();
        if (v.time < length) return;
        // The length test keeps fmod from dividing by zero; a looping clip of no length simply
        // ends. Keeping the remainder avoids drift: 2.03 s into a 2 s loop becomes 0.03.
        if (v.loop && length > 0.0f) {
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

// The voices stay active, so Advance goes on timing them, but id 0 keeps calls about them from
// reaching the next backend.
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

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
