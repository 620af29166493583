#include "audio/RegisterSoundComponents.h"

#include "audio/SoundData.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"

void RegisterSoundComponents(engine::ComponentRegistry& registry) {
    registry.Register<SoundManager>("SoundManager", [](SoundManager& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, soundData, bgMusic, fxSound, fxSoundFootStep, Body_impact, Batman_role_loop,
                    Boxing_finish_him, change_hero, coin, drown, gun_shot, ice, item_powerup, jump_fight_boxing,
                    punch_body, punch_wall, spiderman_climb, superman_fly, swim, wall_break, Thunder_Thor, Win);
    });
    // Its clips arrive with the game's sound assets.
    registry.Register<SoundData>("SoundData");
}
