#include "audio/RegisterSoundComponents.h"

#include <string>
#include <vector>

#include "audio/SoundData.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"

namespace {

// Reads the clip named by `field` into `out`; a name nothing finds fails the document.
void ReadClip(const engine::FieldReader& r, const engine::AudioClipLookup& clips, const char* field, SoundData::Clip& out) {
    std::string name;
    if (!r.Get(field, name)) return;
    out = clips ? clips(name) : nullptr;
    if (!out) r.Fail(field, "no audio clip named '" + name + "'");
}

void ReadClips(const engine::FieldReader& r, const engine::AudioClipLookup& clips, const char* field,
               std::vector<SoundData::Clip>& out) {
    std::vector<std::string> names;
    if (!r.Get(field, names)) return;
    out.clear();
    for (const std::string& name : names) {
        out.push_back(clips ? clips(name) : nullptr);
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
    registry.Register<SoundData>("SoundData", [clips = std::move(clips)](SoundData& d, const engine::FieldReader& r) {
        ReadClip(r, clips, "AudioClickBtn", d.AudioClickBtn);
        ReadClip(r, clips, "AudioFootStep", d.AudioFootStep);
        ReadClip(r, clips, "AudioRevive", d.AudioRevive);
        ReadClip(r, clips, "AudioReward", d.AudioReward);
        ReadClip(r, clips, "AudioSpinWheel", d.AudioSpinWheel);
        ReadClip(r, clips, "AudioWin", d.AudioWin);
        ReadClip(r, clips, "AudioLose", d.AudioLose);
        ReadClip(r, clips, "AudioLobby", d.AudioLobby);
        ReadClip(r, clips, "AudioOverTime", d.AudioOverTime);
        ReadClips(r, clips, "AudioBgs", d.AudioBgs);
        ReadClips(r, clips, "AudioImpact", d.AudioImpact);
    });
}
