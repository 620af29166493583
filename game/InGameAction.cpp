/*
 * Starts the loaded level and its music when the state is entered and stops that music when it is
 * left.
 */
#include "game/InGameAction.h"

#include "audio/SoundManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"

InGameAction::InGameAction(Common::FSM::FSMState& owner, GameManager& controller)
    : FSMAction(owner), controller(controller) {}

void InGameAction::OnEnter() {
    FSMAction::OnEnter();
    // With no level loaded, the lookup logs an error and the music below still starts.
    if (LevelManager* level = controller.CurrentLevelManager()) level->StartLevel();
    // Odd display levels get track 2, even ones track 1.
    const int track = controller.DataLevel().DisplayLevel() % 2 != 0 ? 2 : 1;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(track);
}

void InGameAction::OnExit() {
    FSMAction::OnExit();
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::BGM);
}
