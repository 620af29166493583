#include "audio/RegisterSoundComponents.h"

#include "audio/SoundData.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentReader.h"
#include "engine/content/ComponentRegistry.h"

void RegisterSoundComponents(engine::ComponentRegistry& registry) {
    registry.Register<SoundManager>("SoundManager", [](SoundManager& c, const engine::ComponentReader& r) {
        r.GetRef("soundData", c.soundData);
        r.GetRef("bgMusic", c.bgMusic);
        r.GetRef("fxSound", c.fxSound);
        r.GetRef("fxSoundFootStep", c.fxSoundFootStep);
        r.GetRef("Body_impact", c.Body_impact);
        r.GetRef("Batman_role_loop", c.Batman_role_loop);
        r.GetRef("Boxing_finish_him", c.Boxing_finish_him);
        r.GetRef("change_hero", c.change_hero);
        r.GetRef("coin", c.coin);
        r.GetRef("drown", c.drown);
        r.GetRef("gun_shot", c.gun_shot);
        r.GetRef("ice", c.ice);
        r.GetRef("item_powerup", c.item_powerup);
        r.GetRef("jump_fight_boxing", c.jump_fight_boxing);
        r.GetRef("punch_body", c.punch_body);
        r.GetRef("punch_wall", c.punch_wall);
        r.GetRef("spiderman_climb", c.spiderman_climb);
        r.GetRef("superman_fly", c.superman_fly);
        r.GetRef("swim", c.swim);
        r.GetRef("wall_break", c.wall_break);
        r.GetRef("Thunder_Thor", c.Thunder_Thor);
        r.GetRef("Win", c.Win);
    });
    // Its clips arrive with the game's sound assets.
    registry.Register<SoundData>("SoundData");
}
