#pragma once
#include "data/catalogues/RewardEndGame.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One milestone on the lucky wheel's spin track: the item given once the spins made reach
// its count.
class ItemFreeReward : public engine::Component {
public:
    // The track's length at 20 spins.
    static constexpr float kSpinsAtEnd = 20.0f;

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> txtNumberSpin;
    engine::Handle<engine::Image> imgBg;
    // Ours: the item's name on its plate.
    engine::Handle<engine::Text> txtItem;
    float WidthBar = 630.0f;

    // Shows milestone `m`; when `totalSpins` has reached it and the item is not owned yet,
    // grants it (unlocked and equipped) and announces it in the reward popup.
    void Init(const RewardEndGame& m, int totalSpins);
};
