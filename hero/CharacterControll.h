#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

// The player's hero. This is the part the level runtime drives: the racer's slot, the race
// start and the losing pose; steering, icons, lanes and the finale build on it.
class CharacterControll : public engine::Component {
public:
    // The hero's slot among the racers; set by the level when it creates the hero.
    int STT = 0;
    // Free steering is on.
    bool CanMove = false;
    engine::Handle<engine::Animator> Animator;

    // Race start: steering on, and the hero turns to face down the track (+z) over 0.1 s.
    void Ingame();
    // Lost to a bot: a random losing pose ("IdLose" 0 … 2, "Lose"), steering stick off.
    void RandomLose();
};
