#include "game/ReviveAction.h"

#include "audio/SoundManager.h"
#include "engine/input/InputSystem.h"

ReviveAction::ReviveAction(Common::FSM::FSMState& owner, GameManager& controller)
    : FSMAction(owner), controller(controller) {}

void ReviveAction::OnEnter() {
    FSMAction::OnEnter();
    timeCountDownLeft = timeCountDown;
    // The end screen turned both sticks off; the race goes on with both, as it started.
    engine::InputSystem::Get().Find("Movement").SetEnabled(true);
    engine::InputSystem::Get().Find("Joystick").SetEnabled(true);
}

void ReviveAction::OnExit() {
    FSMAction::OnExit();
    // A random in-level track.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::BGM);
}
