#pragma once
#include "framework/FSMAction.h"

class GameManager;

// The lobby: lobby music, and the chest room when the player holds three or more keys.
class LobbyAction : public Common::FSM::FSMAction {
public:
    LobbyAction(Common::FSM::FSMState& owner, GameManager& controller);

    void OnEnter() override;
    void OnExit() override;

    // Opens the chest-key popup with the current end-of-level reward (the index clamped to
    // the last entry).
    void ShowChestKey();

private:
    GameManager& controller;
};
