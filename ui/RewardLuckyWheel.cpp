/*
 * Fills one wheel piece with its prize and keeps the icon and amount upright. Init separates gold
 * from items through ItemKind and leaves the pictures and captions to RewardIcon. The amount stays
 * visible for gold or for an owned item's replacement, and is hidden for an item still to be won.
 */
#include "ui/RewardLuckyWheel.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/RewardIcon.h"
#include "ui/UiHelper.h"

std::optional<TypeEquipment> RewardLuckyWheel::ItemKind(TypeGift type) {
    switch (type) {
        case TypeGift::HAT: return TypeEquipment::HAT;
        case TypeGift::SKIN: return TypeEquipment::SKIN;
        case TypeGift::PET: return TypeEquipment::PET;
        default: return std::nullopt;
    }
}

void RewardLuckyWheel::Init(const DataRewardLuckyWheel& p) {
    engine::Text* amount = txtNumberCoin.Get();
    // Shown first, because an earlier Init may have hidden it for an item.
    UiHelper::SetShown(amount, true);
    const auto setAmount = [amount](int gold) {
        if (amount) amount->text = std::to_string(gold);
    };
    if (p.Type == TypeGift::GOLD) {
        RewardIcon::ShowCoin(iconReward.Get(), txtItem.Get(), true);
        setAmount(p.Amount);
    } else if (const std::optional<TypeEquipment> kind = ItemKind(p.Type)) {
        const PlayerDataManager* data = UiHelper::Data();
        // Without player data the item counts as not owned and is shown as itself.
        if (data && data->GetUnlockSkin(*kind, p.IdType)) {
            // An owned hat shows the wheel's coin, an owned skin or pet the plain one.
            RewardIcon::ShowCoin(iconReward.Get(), txtItem.Get(), p.Type == TypeGift::HAT);
            setAmount(p.NumberCoinReplace);
        } else {
            RewardIcon::ShowItem(*kind, p.IdType, iconReward.Get(), txtItem.Get());
            UiHelper::SetShown(amount, false);
        }
    }
    // Comes last, since the native size follows from the sprite chosen above.
    if (engine::Image* icon = iconReward.Get()) icon->SetNativeSize();
}

void RewardLuckyWheel::LateUpdate() {
    // The casts give both pointers one type, which a braced list in a range-for needs.
    for (engine::Component* upright : {static_cast<engine::Component*>(iconReward.Get()),
                                       static_cast<engine::Component*>(txtNumberCoin.Get())})
        if (upright) upright->transform().SetRotation(engine::QuatFromEuler(engine::Vec3(0.0f)));
}
