/*
 * Passes gold, key and play counts through to the player record and tells the top bar when a
 * balance has changed. Each call looks the manager up afresh through the handle, so once it is
 * gone, reads answer 0 and writes do nothing. Changes go to the record first; a notification is
 * queued only when the record's add call returns true.
 */
#include "data/Profile.h"


#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

Profile::Profile(PlayerDataManager& playerDataManager) : playerDataManager_(playerDataManager) {
    if (!playerDataManager.GetUnlockSkin(TypeEquipment::SKILL, 0)) playerDataManager.SetUnlockSkin(TypeEquipment::SKILL, 0);
    // An equipped id of -1 counts as no skill; any other choice is kept.
    if (playerDataManager.GetIdEquipSkin(TypeEquipment::SKILL) == -1) playerDataManager.SetIdEquipSkin(TypeEquipment::SKILL, 0);
}

PlayerDataManager* Profile::Manager() const {
    PlayerDataManager* manager = playerDataManager_.Get();
    if (!manager) engine::Log::Error("Profile: the player data manager is gone");
    return manager;
}

int Profile::GetGold() const {
    const PlayerDataManager* manager = Manager();
    return manager ? manager->GetGold() : 0;
}

void Profile::AddGold(int goldBonus, std::string_view) {
    PlayerDataManager* manager = Manager();
    if (!manager) return;
    if (!manager->AddGold(goldBonus)) return;
    NotifyTopBar(TypeItem::Coin);
}

void Profile::NotifyTopBar(TypeItem item) {
    // Once the change is committed (a purchase commits all its gifts together).
    engine::Prefs::AfterCommit([manager = playerDataManager_, item] {
        // The callback holds a copy of the handle and not this Profile, and looks the manager up
        // again because it may have gone before the commit.
        if (PlayerDataManager* m = manager.Get(); m && m->actionUITop.HasSubscribers()) m->actionUITop.Invoke(item);
    });
}

int Profile::GetKey() const {
    const PlayerDataManager* manager = Manager();
    return manager ? manager->GetKey() : 0;
}

void Profile::AddKey(int amount, std::string_view) {
    PlayerDataManager* manager = Manager();
    if (!manager) return;
    if (!manager->AddKey(amount)) return;
    // Only a grant of exactly one key notifies; other amounts change the count silently.
    if (amount == 1) NotifyTopBar(TypeItem::Key);
}

int Profile::GetNumberPlay() const {
    const PlayerDataManager* manager = Manager();
    return manager ? manager->GetNumberPlay() : 0;
}

void Profile::SetNumberPlay(int num) {
    if (PlayerDataManager* manager = Manager()) manager->SetNumberPlay(num);
}
