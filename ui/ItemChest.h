#pragma once
#include "data/catalogues/RewardEndGame.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PopupChestKey;

// One chest of the chest room: opened once per opening of the room, for a key.
class ItemChest : public engine::Component {
public:
    static constexpr int kVideoKeys = 3;

    engine::Handle<engine::Button> btnChest;
    engine::Handle<engine::Image> imgIconReward;
    // Ours: the item's name on its plate.
    engine::Handle<engine::Text> txtItem;
    engine::Handle<engine::GameObject> objRewardCoin;
    engine::Handle<engine::Text> txtAmountCoin;
    // The chest drawn open, shown once the chest is.
    engine::Handle<engine::GameObject> objOpened;
    engine::Handle<PopupChestKey> popupChestKey;
    RewardEndGame _reward;

    // Closed again, for this opening of `popup` with its track reward.
    void Init(PopupChestKey& popup, const RewardEndGame& reward);
    // Opens the chest for a key: 100 … 249 gold, or the track reward when a video was watched
    // in this opening and it was not taken yet.
    void OnClickBtnChest();

protected:
    // Creation: hooks the chest's button.
    void Awake() override;
};
