#pragma once
#include <optional>

#include "data/catalogues/DataRewardLuckyWheel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/TypeEquipment.h"

// One piece of the lucky wheel: the prize's icon and its gold. Both stay upright while the
// wheel turns.
class RewardLuckyWheel : public engine::Component {
public:
    engine::Handle<engine::Image> iconReward;
    engine::Handle<engine::Text> txtNumberCoin;
    // Ours: the prize's name on its plate.
    engine::Handle<engine::Text> txtItem;

    // Shows prize `p`: gold as the wheel's coin and its amount; an item as itself, or, when the
    // player owns it, as the coin (the wheel's for a hat, the plain one otherwise) and the gold
    // paid instead.
    void Init(const DataRewardLuckyWheel& p);
    // The item kind of an item prize (hat, skin, pet); nullopt for the others.
    static std::optional<TypeEquipment> ItemKind(TypeGift type);

private:
    // LateUpdate (after this frame's turn): the icon and the amount face up whatever the
    // wheel's angle.
    void LateUpdate() override;
};
