#pragma once
#include "framework/FSM.h"
#include "framework/GameState.h"

class GameManager;

// The game-state machine ("Game FSM"): one state per GameState, each running one action that
// holds the controller. No state until the first level announces itself.
class GameFSM : public Common::FSM::FSM {
public:
    explicit GameFSM(GameManager& controller);

    Common::FSM::FSMState* lobbyGameState = nullptr;
    Common::FSM::FSMState* inGameState = nullptr;
    Common::FSM::FSMState* endGameState = nullptr;
    Common::FSM::FSMState* reviveGameState = nullptr;

    // Changes to the state registered for the value; any other value is ignored.
    void ChangeState(GameState state);
};
