#pragma once
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;
class ComponentRegistry;

// Finds the shared clip a document names ("clip": "coin"); null when there is none.
using AudioClipLookup = std::function<std::shared_ptr<const AudioClip>(std::string_view name)>;

// Registers "AudioSource" ("clip" (a name), "loop", "volume", "mute", "playOnAwake") and
// "AudioListener" (no settings).
void RegisterAudioComponents(ComponentRegistry& registry, AudioClipLookup clips = {});

}  // namespace engine
