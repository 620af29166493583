#pragma once
#include <string_view>

#include "data/catalogues/RewardEndGame.h"
#include "framework/TypeEquipment.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class PlayerDataManager;

// How an item reward is shown wherever one is offered: an owned item as the gold paid in its
// place ("+N" in `amount`), else the item itself: the catalogue's icon in `icon`, the
// item's name in `caption`.
class RewardIcon {
public:
    // True when the item is already owned (gold is shown).
    static bool Show(const RewardEndGame& reward, const PlayerDataManager& data, engine::Image* icon,
                     engine::Text* caption, engine::Text* amount);
    // The item itself, owned or not.
    static void ShowItem(TypeEquipment type, int id, engine::Image* icon, engine::Text* caption);
    // A coin: the plain one, or the lucky wheel's own.
    static void ShowCoin(engine::Image* icon, engine::Text* caption, bool isWheelCoin);
    // Grants it: the gold when owned, else the item, unlocked and equipped.
    static void Grant(const RewardEndGame& reward, PlayerDataManager& data, std::string_view analytic);
};
