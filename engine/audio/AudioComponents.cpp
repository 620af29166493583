/*
 * Ties AudioSource and AudioListener to the names that documents use. Clip names are turned into
 * shared clips through the lookup while a source is being read, so a source holds the clips
 * themselves and no name is looked up when it plays. A name that finds nothing ends the reading at
 * once, with the settings after it left unread.
 */
#include "engine/audio/AudioComponents.h"

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry, AudioClipLookup clips) {
    registry.Register<AudioSource>("AudioSource", [clips = std::move(clips)](AudioSource& s, const FieldReader& r) {
        std::string name;
        if (r.Get("clip", name)) {
            s.clip = clips ? clips(name) : nullptr;
            if (!s.clip) return r.Fail("clip", "no audio clip named '" + name + "'");
        }
        std::vector<std::string> names;
        if (r.Get("variants", names)) {
            // Cleared first, so the list that was read replaces earlier variants instead of adding
            // to them.
            s.variants.clear();
            for (const std::string& variant : names) {
                s.variants.push_back(clips ? clips(variant) : nullptr);
                if (!s.variants.back()) return r.Fail("variants", "no audio clip named '" + variant + "'");
            }
        }
        READ_FIELDS(r, s, loop, mute, playOnAwake);
        READ_FIELD(r, s, volume, Between(0, 1));
        READ_FIELD(r, s, pitch, Between(0.25, 4));
        READ_FIELD(r, s, pitchJitter, Between(0, 0.5));
        READ_FIELD(r, s, volumeJitterDb, Between(0, 12));
        READ_FIELD(r, s, fadeIn, Between(0, 10));
        READ_FIELD(r, s, fadeOut, Between(0, 10));
    });
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace engine
