/*
 * Reads and changes gold, keys and the play count through the player data manager, which is looked
 * up again from a handle on every call. Once the manager is gone the getters answer 0 and the
 * changes do nothing. A change of gold or keys reads the balance, adds with a clamp, writes it
 * back and may then raise actionUITop.
 */
#include "data/Profile.h"

#include <cstdint>
#include <limits>

#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"

namespace {

// Balances stay 32-bit: a sum past the range stops at its end instead of wrapping.
int AddClamped(int balance, int amount) {
    // Formed in 64 bits, so the sum itself cannot overflow: 2147483647 + 1 gives 2147483648, which
    // is then cut to 2147483647.
    const std::int64_t sum = std::int64_t{balance} + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

Profile::Profile(PlayerDataManager& playerDataManager) : playerDataManager_(playerDataManager) {
    if (!playerDataManager.GetUnlockSkin(TypeEquipment::SKILL, 0)) playerDataManager.SetUnlockSkin(TypeEquipment::SKILL, 0);
    // -1 is taken as nothing equipped. The unlock above comes first, so the skill put on here is
    // already owned.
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
    manager->SetGold(AddClamped(manager->GetGold(), goldBonus));
    // Raised after the write, so a subscriber that reads the balance gets the new one.
    if (manager->actionUITop.HasSubscribers()) manager->actionUITop.Invoke(TypeItem::Coin);
}

int Profile::GetKey() const {
    const PlayerDataManager* manager = Manager();
    return manager ? manager->GetKey() : 0;
}

void Profile::AddKey(int amount, std::string_view) {
    PlayerDataManager* manager = Manager();
    if (!manager) return;
    manager->SetKey(AddClamped(manager->GetKey(), amount));
    // Only a grant of exactly one key notifies; other amounts change the count silently.
    if (amount == 1 && manager->actionUITop.HasSubscribers()) manager->actionUITop.Invoke(TypeItem::Key);
}

int Profile::GetNumberPlay() const {
    const PlayerDataManager* manager = Manager();
    return manager ? manager->GetNumberPlay() : 0;
}

void Profile::SetNumberPlay(int num) {
    if (PlayerDataManager* manager = Manager()) manager->SetNumberPlay(num);
}
