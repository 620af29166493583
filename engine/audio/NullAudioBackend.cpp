/*
 * Makes no sound but keeps a list of voices: Play appends an entry, the setters and queries look
 * it up through Find, and Stop erases it.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

VoiceId NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                               const VoiceStart& start) {
    if (!clip) return 0;
    lastStart_ = start;
    lastClipName_ = clip->name();
    const VoiceId id = next_++;
    // Play returns 0 for a null clip, so a counter that wraps to 0 skips to 1.
    if (next_ == 0) next_ = 1;
    voices_.push_back({id, clip.get(), loop, volume, false});
    ++plays_;
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::FadeOut(VoiceId voice, float seconds) {
    // Recorded even for an unknown voice; a known one goes at once, whatever the length.
    lastFadeOut_ = seconds;
    Stop(voice);
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    for (const auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

// A paused voice still counts as playing, as its entry stays listed.
bool NullAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

float NullAudioBackend::VoiceVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : -1.0f;
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    // False for an unknown voice; SetAllPaused keeps a separate flag that doesn't show here.
    return v && v->paused;
}

}  // namespace engine
