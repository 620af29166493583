#pragma once
#include <array>
#include <string_view>

#include "hero/Racer.h"

// A computer racer. It shares the hero's form, icon, lane and knock-out rules (Racer); this is
// the part the level runtime drives (the race start, the win at the finish, the losing pose)
// and what the hero reads when they bump. Walking, decisions and the bot's own machine build
// on it.
class BotControll : public Racer {
public:
    // Race start: free to move, running ("Run" stays true for the rest of the level).
    void Ingame();
    // This bot won: the player hears the lose sound; the bot stands at the finish marker,
    // enlarged, facing the camera.
    void Set_Win();
    // Another racer won: a random losing pose ("IdLose" 0 … 2, "Lose").
    void RandomLose();

    // How a bot differs from the hero. The machine, the knock-out and the stage changes of a
    // bot join with the bots' behaviour; until then they do nothing.
    void ChageState(characterState) override {}
    std::string_view RacerName() const override;
    void Die() override {}
    void StageAdvance() override {}
    void LastStageOutcome() override {}

private:
    // Start: the bot's name among the racers.
    void Start() override;

    // "bot" and the bot's place among the bots, fixed at start.
    std::array<char, 12> name_{};
    std::size_t nameLength_ = 0;
};
