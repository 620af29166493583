#pragma once
#include "data/catalogues/RewardEndGame.h"
#include "ui/UICanvas.h"

// The chest room, opened in the lobby when the player holds three or more keys.
class PopupChestKey : public UICanvas {
public:
    // The track reward on offer in this opening.
    RewardEndGame reward;

    // Called right after the popup is shown, with the track's current reward.
    void Init(const RewardEndGame& offered);
};
