#pragma once
#include "framework/FSMAction.h"

class GameManager;

// The end of a level: the win or lose screen, the result sound; steering stays off.
class EndgameAction : public Common::FSM::FSMAction {
public:
    EndgameAction(Common::FSM::FSMState& owner, GameManager& controller);

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    // Opens the screen of the level result with the win bonus gold; nothing while undecided.
    void ProcessWinLose(int gold);

private:
    GameManager& controller;
};
