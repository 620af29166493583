/*
 * Handles the end of a level as one action of the game's state machine. Entering it disables
 * movement input, stops the running and jump sounds, then opens the screen and plays the sound
 * that match the current level's result; leaving it stops the background music. The result must be
 * decided before entry, since it is read there once and not looked at again in OnUpdate.
 */
#include "game/EndgameAction.h"

#include "audio/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "data/PlayerDataManager.h"
#include "game/GameManager.h"
#include "engine/input/InputSystem.h"
#include "game/LevelManager.h"
#include "services/Analytics.h"
#include "ui/UiController.h"
#include "ui/UiWin.h"

EndgameAction::EndgameAction(Common::FSM::FSMState& owner, GameManager& controller)
    : FSMAction(owner), controller(controller) {}

void EndgameAction::OnEnter() {
    FSMAction::OnEnter();
    engine::InputSystem::Get().Find("Movement").SetEnabled(false);
    SoundManager* sound = SoundManager::Instance();
    if (sound) {
        sound->StopFootStep();
        if (engine::AudioSource* jump = sound->jump_fight_boxing.Get()) jump->Stop();
    }
    UiController* ui = controller.UiController();
    if (ui) ui->ActiveTutHand(false);
    if (PlayerDataManager* data = controller.PlayerDataManager()) data->ClearListIdSkin();
    const UiWin* win = ui ? ui->UiWin.Get() : nullptr;
    // The gold comes from the win screen's own field, read before that screen is opened; without
    // the screen it is 0.
    ProcessWinLose(win ? win->Main_Gold : 0);
    const LevelManager* level = controller.CurrentLevelManager();
    // An undecided level has no result sound (and asking for one would be an error).
    if (sound && level && level->Result != LevelResult::NotDecided) sound->PlayFxSound(level->Result);
}

void EndgameAction::OnUpdate() {
    FSMAction::OnUpdate();
    // Repeated on each update, so the joystick goes off again if something enabled it in the
    // meantime.
    engine::InputSystem::Get().Find("Joystick").SetEnabled(false);
}

void EndgameAction::OnExit() {
    FSMAction::OnExit();
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::BGM);
}

void EndgameAction::ProcessWinLose(int gold) {
    const LevelManager* level = controller.CurrentLevelManager();
    if (!level) return;
    UiController* ui = controller.UiController();
    // The UI is optional: without it the result is still logged, and a win still spawns its
    // effect. An undecided level does none of this.
    switch (level->Result) {
        case LevelResult::Lose:
            if (ui) ui->OpenUiLose();
            Analytics::LogEndGameLose(controller.DataLevel().Level());
            break;
        case LevelResult::Win:
            if (ui) ui->OpenUiWin(gold);
            Analytics::LogEndGameWin(controller.DataLevel().Level());
            controller.SpawnEffWin();
            break;
        case LevelResult::NotDecided: break;
    }
}
