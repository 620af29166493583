/*
 * Draws a reward and pays it out, turning an item the player already owns into gold. Show and
 * Grant each ask GetUnlockSkin at the moment they are called, so Show belongs before Grant: once
 * the item is unlocked, the same reward would be drawn as gold.
 */
#include "ui/RewardIcon.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "data/catalogues/DataTexture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "ui/UiSprites.h"


bool RewardIcon::Show(const RewardEndGame& reward, const PlayerDataManager& data, engine::Image* icon,
                      engine::Text* caption, engine::Text* amount) {
    const bool owned = data.GetUnlockSkin(reward.Type, reward.Id);
    if (owned) ShowCoin(icon, caption, false);
    else ShowItem(reward.Type, reward.Id, icon, caption);
    // The amount is hidden for an item not yet owned; for an owned one a NumberCoinReplace of 500
    // reads "+500".
    if (amount) {
        amount->gameObject().SetActive(owned);
        if (owned) amount->text = "+" + std::to_string(reward.NumberCoinReplace);
    }
    return owned;
}

void RewardIcon::ShowItem(TypeEquipment type, int id, engine::Image* icon, engine::Text* caption) {
    const std::string* sprite = UiSprites::ItemIcon(type, id);
    if (icon) UiSprites::Apply(*icon, sprite ? *sprite : std::string());
    if (caption) caption->text = UiSprites::ItemName(type, id);
}

void RewardIcon::ShowCoin(engine::Image* icon, engine::Text* caption, bool isWheelCoin) {
    const DataTexture* textures = UiSprites::Textures();
    // Without the texture catalogue the icon keeps its picture, but the caption still changes.
    if (icon && textures) UiSprites::Apply(*icon, isWheelCoin ? textures->IconCoinLuckyWheel : textures->IconCoin);
    if (caption) caption->text = "GOLD";
}

void RewardIcon::Grant(const RewardEndGame& reward, PlayerDataManager& data, std::string_view analytic) {
    if (!data.GetUnlockSkin(reward.Type, reward.Id)) {
        data.SetUnlockSkin(reward.Type, reward.Id);
        return;
    }
    // Gold needs both the game manager and its profile; if either is absent, none is added.
    GameManager* game = GameManager::Instance();
    if (::Profile* profile = game ? game->Profile() : nullptr) profile->AddGold(reward.NumberCoinReplace, analytic);
}
