#pragma once
#include <string_view>

#include "engine/core/Handle.h"
#include "framework/TypeItem.h"

class PlayerDataManager;

// The player's two currencies, gold and keys, with the change notification of the top bar.
// Holds no values of its own: every value lives in the player record. Created once by the
// game controller, before the level record is read.
class Profile {
public:
    // Makes sure skill 0 is owned and some skill is equipped (from the first run on).
    explicit Profile(PlayerDataManager& playerDataManager);

    int GetGold() const;
    // Adds goldBonus (negative to spend; the caller checks the balance) and raises
    // actionUITop with Coin. _analytic names the source of the change; it is not stored.
    void AddGold(int goldBonus, std::string_view _analytic);
    int GetKey() const;
    // Adds amount (negative to spend); raises actionUITop with Key only when amount is exactly 1.
    void AddKey(int amount, std::string_view _analytic);

    int GetNumberPlay() const;
    void SetNumberPlay(int num);

private:
    // Null, with an error in the log, once the manager is gone.
    PlayerDataManager* Manager() const;
    void NotifyTopBar(TypeItem item);

    engine::Handle<PlayerDataManager> playerDataManager_;
};
