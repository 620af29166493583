#pragma once
#include "engine/audio/AudioComponents.h"

namespace engine {
class ComponentRegistry;
}

// The sound manager and its clip set, as content documents name them. SoundData's clips are
// names `clips` finds ("AudioLobby": "Music/Lobby"; "AudioBgs" and "AudioImpact" are lists).
void RegisterSoundComponents(engine::ComponentRegistry& registry, engine::AudioClipLookup clips = {});
