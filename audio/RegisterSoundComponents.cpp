/*
 * Teaches the content registry how to fill the sound manager and its clip set from a document. The
 * manager's fields are read directly, while a clip field holds a name, or a list of names, that
 * goes through the clip lookup before it is stored. Two helpers do that lookup and report a
 * missing clip against the field that named it, so a misspelt name fails the document instead of
 * turning into silence.
 */
#include "audio/RegisterSoundComponents.h"

#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundData.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"

namespace {

// Reads the clip named by `field` into `out`; a name nothing finds fails the document.
void ReadClip(const engine::FieldReader& r, const engine::AudioClipLookup& clips, std::string_view field, SoundData::Clip& out) {
    std::string name;
    // A field that yields no name leaves `out` as it was.
    if (!r.Get(field, name)) return;
    // Without a lookup, which is the default argument, a name read here counts as not found.
    out = clips ? clips(name) : nullptr;
    if (!out) r.Fail(field, "no audio clip named '" + name + "'");
}

void ReadClips(const engine::FieldReader& r, const engine::AudioClipLookup& clips, std::string_view field,
               std::vector<SoundData::Clip>& out) {
    std::vector<std::string> names;
    if (!r.Get(field, names)) return;
    // Cleared only after the names are read: a field that yields none keeps its clips, an empty
    // list removes them.
    out.clear();
    for (const std::string& name : names) {
        out.push_back(clips ? clips(name) : nullptr);
        // The first unknown name ends the reading, with a null as the last entry.
        if (!out.back()) return r.Fail(field, "no audio clip named '" + name + "'");
    }
}

}  // namespace

void RegisterSoundComponents(engine::ComponentRegistry& registry, engine::AudioClipLookup clips) {
    registry.Register<SoundManager>("SoundManager", [](SoundManager& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, soundData, bgMusic, fxSound, fxSoundFootStep, Body_impact, Batman_role_loop,
                    Boxing_finish_him, change_hero, coin, drown, gun_shot, ice, item_powerup, jump_fight_boxing,
                    punch_body, punch_wall, spiderman_climb, superman_fly, swim, wall_break, Thunder_Thor, Win);
    });
    // The lambda keeps its own lookup, because it outlives this call.
    registry.Register<SoundData>("SoundData", [clips = std::move(clips)](SoundData& d, const engine::FieldReader& r) {
        // Clips are named in the document and looked up among the loaded sounds.
        const auto clip = [&](const engine::FieldReader& in, std::string_view key, SoundData::Clip& out) {
            ReadClip(in, clips, key, out);
        };
        const auto clipList = [&](const engine::FieldReader& in, std::string_view key, std::vector<SoundData::Clip>& out) {
            ReadClips(in, clips, key, out);
        };
        // The member's name is also its key in the document, so renaming one means changing the
        // content too.
        READ_FIELD(r, d, AudioClickBtn, clip);
        READ_FIELD(r, d, AudioFootStep, clip);
        READ_FIELD(r, d, AudioRevive, clip);
        READ_FIELD(r, d, AudioReward, clip);
        READ_FIELD(r, d, AudioSpinWheel, clip);
        READ_FIELD(r, d, AudioWin, clip);
        READ_FIELD(r, d, AudioLose, clip);
        READ_FIELD(r, d, AudioLobby, clip);
        READ_FIELD(r, d, AudioDuel, clip);
        READ_FIELD(r, d, AudioOverTime, clip);
        READ_FIELD(r, d, AudioBgs, clipList);
        READ_FIELD(r, d, AudioImpact, clipList);
        READ_FIELD(r, d, AudioAttacks, clipList);
        READ_FIELD(r, d, AudioMineExplode, clip);
        READ_FIELD(r, d, AudioFireExtinguished, clip);
        READ_FIELD(r, d, ObjectExploded, clip);
        READ_FIELD(r, d, ListAudioCollects, clipList);
        READ_FIELD(r, d, BreakableObjectSounds, clipList);
    });
}
