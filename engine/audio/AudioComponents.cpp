/*
 * Teaches the component registry to build audio components from documents, resolving clip names
 * through the supplied lookup.
 */
#include "engine/audio/AudioComponents.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry, AudioClipLookup clips) {
    // The lookup is moved into the reader, which therefore owns it after this function returns.
    registry.Register<AudioSource>("AudioSource", [clips = std::move(clips)](AudioSource& s, const FieldReader& r) {
        std::string name;
        if (r.Get("clip", name)) {
            // An empty lookup makes any named clip fail; without "clip" the source keeps its
            // current one.
            s.clip = clips ? clips(name) : nullptr;
            if (!s.clip) return r.Fail("clip", "no audio clip named '" + name + "'");
        }
        READ_FIELDS(r, s, loop, mute, playOnAwake);
        READ_FIELD(r, s, volume, Between(0, 1));
    });
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace engine
