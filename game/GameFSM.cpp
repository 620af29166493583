/*
 * Registers four states under the integer values of GameState, gives each one action, and turns a
 * GameState into the stored state pointer when a change is asked for.
 */
#include "game/GameFSM.h"

#include "game/EndgameAction.h"
#include "game/InGameAction.h"
#include "game/LobbyAction.h"
#include "game/ReviveAction.h"

GameFSM::GameFSM(GameManager& controller) : FSM("Game FSM") {
    // Registration order matters to nobody but is kept: lobby, in game, end game, revive.
    lobbyGameState = AddState(static_cast<int>(GameState::LOBBY));
    inGameState = AddState(static_cast<int>(GameState::IN_GAME));
    endGameState = AddState(static_cast<int>(GameState::END_GAME));
    reviveGameState = AddState(static_cast<int>(GameState::REVIVE));
    // The states must be added first, because each action is bound to its state by dereferencing
    // the pointer stored above.
    CreateAction<LobbyAction>(*lobbyGameState, controller);
    CreateAction<InGameAction>(*inGameState, controller);
    CreateAction<EndgameAction>(*endGameState, controller);
    CreateAction<ReviveAction>(*reviveGameState, controller);
}

void GameFSM::ChangeState(GameState state) {
    Common::FSM::FSMState* target = nullptr;
    switch (state) {
        case GameState::LOBBY: target = lobbyGameState; break;
        case GameState::IN_GAME: target = inGameState; break;
        case GameState::END_GAME: target = endGameState; break;
        case GameState::REVIVE: target = reviveGameState; break;
    }
    // A value outside the four cases leaves target null, so the current state stays.
    if (target) ChangeToState(*target);
}
