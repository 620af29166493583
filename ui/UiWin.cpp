#include "ui/UiWin.h"

#include <string>

#include "audio/SoundManager.h"
#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "data/catalogues/DataRewardEndGame.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/TypeDialogReward.h"
#include "game/GameManager.h"
#include "services/TamberRemoteConfig.h"
#include "ui/ActionWatchVideo.h"
#include "ui/RewardIcon.h"
#include "ui/UiController.h"
#include "ui/UiHelper.h"

namespace {
constexpr int kCollectGold = 100;
constexpr float kProgressSeconds = 1.0f;

void AddGold(int gold, std::string_view source) {
    GameManager* game = GameManager::Instance();
    if (::Profile* profile = game ? game->Profile() : nullptr) profile->AddGold(gold, source);
}

void PlaySound(bool reward) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (reward) sound->PlaySoundReward();
    else sound->PlaySoundButton();
}

void FillFromZero(engine::Image* image, float to) {
    if (!image) return;
    engine::Tweens::Kill(image->gameObject());
    image->SetFillAmount(0.0f);
    engine::UiTweens::Fill(*image, to, kProgressSeconds).SetLink(image->gameObject());
}
}  // namespace

void UiWin::Awake() {
    UICanvas::Awake();
    if (engine::Button* b = btnCollectGold.Get()) b->onClick.AddListener([this] { OnClickBtnNoThank(); });
    if (engine::Button* b = btnX3Coin.Get()) b->onClick.AddListener([this] { OnClickBtnX3Coin(); });
}

const DataRewardEndGame* UiWin::Rewards() const {
    if (dataRewards) return dataRewards.get();
    const PlayerDataManager* data = UiHelper::Data();
    return data ? data->DataRewardEndGame.get() : nullptr;
}

void UiWin::Init(int gold) {
    _gold = gold;
    ratioBonus = 1;
    if (engine::GameObject* fx = objFx.Get()) fx->SetActive(false);
    Defaul_Gold = kCollectGold;
    if (engine::Text* t = txtCoin.Get()) t->text = "COLLECT " + std::to_string(kCollectGold);
    if (engine::Text* t = txtCoinBonus.Get()) t->text = "+" + std::to_string(Main_Gold);
    UiHelper::SetShown(btnX3Coin.Get(), true);
    if (engine::Button* video = btnX3Coin.Get()) video->interactable = true;
    if (engine::Button* collect = btnCollectGold.Get()) collect->interactable = true;
    SetupRewardEndGame();
    engine::StartRoutine(*this, IEWaitShowFx());
}

void UiWin::SetupRewardEndGame() {
    UiHelper::SetShown(txtCoinReward.Get(), false);
    PlayerDataManager* data = UiHelper::Data();
    const DataRewardEndGame* rewards = Rewards();
    // The catalogue always holds an entry; without one there is no track to move.
    if (!data || !rewards || rewards->Datas.empty()) return;
    int index = data->GetCurrentIndexRewardEndGame();
    if (index < 0 || index >= static_cast<int>(rewards->Datas.size())) {
        data->SetCurrentIndexRewardEndGame(0);
        index = 0;
    }
    const RewardEndGame reward = rewards->Datas[static_cast<std::size_t>(index)];
    RewardIcon::Show(reward, *data, iconReward.Get(), txtReward.Get(), txtCoinReward.Get());
    if (engine::Image* bg = iconRewardBg.Get())
        if (const engine::Image* icon = iconReward.Get()) bg->sprite = icon->sprite;

    const int number = data->GetProcessReceiveRewardEndGame() + 1;
    data->SetProcessReceiveRewardEndGame(number);
    if (number < reward.NumberWin) {
        GameManager* game = GameManager::Instance();
        const int displayLevel = game ? game->DataLevel().DisplayLevel() : 1;
        if (engine::Prefs::GetInt("showRate", 0) == 0 &&
            displayLevel >= TamberRemoteConfig::GetIntConfig("config_show_rate_game", 1000)) {
            StartOnController(IEShowRateGame());
            engine::Prefs::SetInt("showRate", 1);
        }
    } else {
        data->SetProcessReceiveRewardEndGame(0);
        StartOnController(IEWaitShowRewardEndGame(reward));
    }

    // A goal of 0 wins counts as reached.
    const float p = reward.NumberWin > 0 ? static_cast<float>(number) / static_cast<float>(reward.NumberWin) : 1.0f;
    FillFromZero(imgProcessReward.Get(), p);
    percentReward = static_cast<int>(p * 100.0f);
    FillFromZero(iconReward.Get(), p);
    SetPercentReward(percentReward);
}

void UiWin::StartOnController(engine::Routine routine) {
    // On the controller, which stays active: collecting closes this screen within the wait,
    // and the offer (its progress already spent) must still come.
    if (UiController* ui = UiHelper::Controller()) engine::StartRoutine(*ui, std::move(routine));
    else engine::StartRoutine(*this, std::move(routine));
}

void UiWin::SetPercentReward(int percent) {
    if (tweenCoin.IsActive()) {
        tweenCoin.ChangeValues(static_cast<float>(tmpPercent), static_cast<float>(percent));
        return;
    }
    tweenCoin = engine::Tweens::Number(tmpPercent, percent, kProgressSeconds,
                                       [this](int shown) {
                                           tmpPercent = shown;
                                           if (engine::Text* t = txtProcessReward.Get()) t->text = std::to_string(shown) + "%";
                                       })
                    .SetAutoKill(false)
                    .SetLink(gameObject())
                    .OnComplete([this] {
                        tmpPercent = percentReward;
                        if (engine::Text* t = txtProcessReward.Get()) t->text = std::to_string(percentReward) + "%";
                    });
}

void UiWin::OnClickBtnNoThank() {
    AddGold(Defaul_Gold, "end_game");
    if (engine::Button* collect = btnCollectGold.Get()) collect->interactable = false;
    // Collected: the video can no longer pay the bonus on top (and load the level twice).
    if (engine::Button* video = btnX3Coin.Get()) video->interactable = false;
    PlaySound(true);
    engine::StartRoutine(*this, IEGoLobby(true));
}

void UiWin::OnClickBtnX3Coin() {
    engine::Handle<UiWin> self(this);
    ShowAdsRewardOnce("video_x3_gold_end_game", [self](int) {
        if (self) self->OnRewardVideo(1);
    });
    PlaySound(false);
}

void UiWin::OnRewardVideo(int x) {
    if (x <= 0 && !IsShow()) return;
    UiHelper::SetShown(btnX3Coin.Get(), false);
    if (engine::Button* collect = btnCollectGold.Get()) collect->interactable = false;
    AddGold(ratioBonus * _gold, "video_reward_end_game");
    PlaySound(true);
    engine::StartRoutine(*this, IEGoLobby(false));
}

engine::Routine UiWin::IEWaitShowFx() {
    co_await engine::Wait(0.5f);
    if (engine::GameObject* fx = objFx.Get()) fx->SetActive(true);
}

engine::Routine UiWin::IEWaitShowRewardEndGame(RewardEndGame reward) {
    co_await engine::Wait(1.0f);
    if (UiController* ui = UiHelper::Controller()) ui->OpenPopupReward(reward, TypeDialogReward::END_GAME);
}

engine::Routine UiWin::IEShowRateGame() {
    co_await engine::Wait(0.5f);
    if (UiController* ui = UiHelper::Controller()) ui->OpenRateGame();
}

engine::Routine UiWin::IEGoLobby(bool isShowInter) {
    co_await engine::Wait(0.5f);
    GameManager* game = GameManager::Instance();
    // Closing stops this routine's later steps, so everything after it is done here and now.
    OnBackPressed();
    if (!game) co_return;
    if (isShowInter) game->ShowInterAds("end_game_win");
    game->LoadLevel();
}
