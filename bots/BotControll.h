#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

// A computer racer. This is the part the level runtime drives: the racer's slot, the race
// start, the win at the finish and the losing pose; walking and decisions build on it.
class BotControll : public engine::Component {
public:
    // The bot's slot among the racers; set by the level when it creates the bot.
    int STT = 0;
    bool CanMove = false;
    engine::Handle<engine::Animator> Animator;

    // Race start: free to move, running ("Run" stays true for the rest of the level).
    void Ingame();
    // This bot won: the player hears the lose sound; the bot stands at the finish marker,
    // enlarged, facing the camera.
    void Set_Win();
    // Another racer won: a random losing pose ("IdLose" 0 … 2, "Lose").
    void RandomLose();
};
