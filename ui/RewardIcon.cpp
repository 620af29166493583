#include "ui/RewardIcon.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/TypeEquipment.h"
#include "game/GameManager.h"

namespace {
const engine::Color kCoin(1.0f, 0.847f, 0.29f, 1.0f);
const engine::Color kItem(0.48f, 0.72f, 1.0f, 1.0f);
}  // namespace

bool RewardIcon::Show(const RewardEndGame& reward, const PlayerDataManager& data, engine::Image* icon,
                      engine::Text* caption, engine::Text* amount) {
    const bool owned = data.GetUnlockSkin(reward.Type, reward.Id);
    if (icon) icon->color = owned ? kCoin : kItem;
    if (caption) caption->text = owned ? std::string("GOLD") : std::string(ToString(reward.Type)) + " " + std::to_string(reward.Id);
    if (amount) {
        amount->gameObject().SetActive(owned);
        if (owned) amount->text = "+" + std::to_string(reward.NumberCoinReplace);
    }
    return owned;
}

void RewardIcon::Grant(const RewardEndGame& reward, PlayerDataManager& data, std::string_view analytic) {
    if (!data.GetUnlockSkin(reward.Type, reward.Id)) {
        data.SetUnlockSkin(reward.Type, reward.Id);
        return;
    }
    GameManager* game = GameManager::Instance();
    if (::Profile* profile = game ? game->Profile() : nullptr) profile->AddGold(reward.NumberCoinReplace, analytic);
}
