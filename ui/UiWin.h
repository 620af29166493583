#pragma once
#include <memory>

#include "data/catalogues/RewardEndGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

struct DataRewardEndGame;

// The win screen, opened by the end of a won level: collect 100 gold (then an interstitial),
// or watch a video for the finale bonus; the reward track moves one step on.
class UiWin : public UICanvas {
public:
    engine::Handle<engine::Button> btnCollectGold;
    engine::Handle<engine::Button> btnX3Coin;
    engine::Handle<engine::Image> iconRewardBg;
    engine::Handle<engine::Image> iconReward;
    engine::Handle<engine::Text> txtReward;  // the item's name on its plate
    engine::Handle<engine::Image> imgProcessReward;
    engine::Handle<engine::Text> txtProcessReward;
    engine::Handle<engine::Text> txtCoin;
    engine::Handle<engine::Text> txtCoinBonus;
    engine::Handle<engine::Text> txtCoinReward;
    engine::Handle<engine::Text> textCoin_Bonus;
    engine::Handle<engine::GameObject> objFx;
    // The end-of-level reward track; the player data's when not set here.
    std::shared_ptr<const ::DataRewardEndGame> dataRewards;

    // The bonus passed to Init (the finale bonus).
    int _gold = 0;
    int Defaul_Gold = 0;
    int ratioBonus = 0;
    // The finale bonus, written during the finale; it keeps its last value between levels.
    int Main_Gold = 0;
    int percentReward = 0;
    int tmpPercent = 0;

    // Called right after the screen is shown: takes the bonus, resets the payout values and
    // moves the reward track on.
    void Init(int gold);
    // Collect: 100 gold, then the lobby with an interstitial.
    void OnClickBtnNoThank();
    // "video_x3_gold_end_game", asked for once.
    void OnClickBtnX3Coin();
    void OnRewardVideo(int x);
    void SetupRewardEndGame();
    void SetPercentReward(int percent);

protected:
    // Creation: hooks the buttons.
    void Awake() override;
    // A screen of the game's flow: below any popup.
    bool IsPopup() const override { return false; }

private:
    engine::Routine IEWaitShowFx();
    engine::Routine IEWaitShowRewardEndGame(RewardEndGame reward);
    engine::Routine IEShowRateGame();
    engine::Routine IEGoLobby(bool isShowInter);
    const ::DataRewardEndGame* Rewards() const;
    void StartOnController(engine::Routine routine);

    engine::Tween tweenCoin;
};
