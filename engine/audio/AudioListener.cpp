/*
 * Ties a listener's enabled state to its AudioSystem registration; disabling tolerates a system
 * that no longer exists.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioListener::OnEnable() { Engine::Get().System<AudioSystem>().Register(*this); }

void AudioListener::OnDisable() {
    if (auto* system = Engine::Get().FindSystem<AudioSystem>()) system->Unregister(*this);
}

}  // namespace engine
