/*
 * Ties the lobby's music and the chest-key popup to entering and leaving the state. Entry reads
 * the key count from the controller's profile; the popup then takes its content from the reward
 * list, at the index the player data holds. A missing sound manager, profile, data manager or UI
 * skips the part that needs it.
 */
#include "game/LobbyAction.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "data/catalogues/DataRewardEndGame.h"
#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "engine/core/Log.h"
#include "game/GameManager.h"
#include "ui/UiController.h"

namespace {
constexpr int kKeysForChestRoom = 3;
constexpr int kLobbyTrack = 0;
}  // namespace

LobbyAction::LobbyAction(Common::FSM::FSMState& owner, GameManager& controller)
    : FSMAction(owner), controller(controller) {}

void LobbyAction::OnEnter() {
    FSMAction::OnEnter();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(kLobbyTrack);
    const ::Profile* profile = controller.Profile();
    if (profile && profile->GetKey() >= kKeysForChestRoom) ShowChestKey();
}

void LobbyAction::OnExit() {
    FSMAction::OnExit();
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::Lobby);
}

void LobbyAction::ShowChestKey() {
    PlayerDataManager* data = controller.PlayerDataManager();
    UiController* ui = controller.UiController();
    if (!data || !ui) return;
    const DataRewardEndGame* rewards = data->DataRewardEndGame.get();
    if (!rewards || rewards->Datas.empty()) {
        engine::Log::Error("LobbyAction: the end-of-level reward list is empty");
        return;
    }
    const int last = static_cast<int>(rewards->Datas.size()) - 1;
    // An index outside the list is pulled in: with 5 entries, 7 becomes 4 and −1 becomes 0. The
    // empty check above keeps last at 0 or more, as clamp needs.
    const int index = std::clamp(data->GetCurrentIndexRewardEndGame(), 0, last);
    ui->OpenPopupChestKey(rewards->Datas[static_cast<std::size_t>(index)]);
}
