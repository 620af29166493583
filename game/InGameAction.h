#pragma once
#include "framework/FSMAction.h"

class GameManager;

// The race: starts the level and its music.
class InGameAction : public Common::FSM::FSMAction {
public:
    InGameAction(Common::FSM::FSMState& owner, GameManager& controller);

    void OnEnter() override;
    void OnExit() override;

private:
    GameManager& controller;
};
