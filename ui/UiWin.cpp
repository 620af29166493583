/*
 * Runs the win screen from opening to the next level. Init resets the labels and buttons, advances
 * the reward track and starts the delayed effect. Either payout then adds its gold at once and
 * hands over to IEGoLobby, which waits, closes the screen and loads the level. Routines started on
 * this screen stop when it closes, so the rating and reward pop-ups are started through
 * StartOnController instead.
 */
#include "ui/UiWin.h"

#include <optional>
#include <string>

#include "audio/SoundManager.h"
#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "data/catalogues/DataRewardEndGame.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "framework/TypeDialogReward.h"
#include "game/GameManager.h"
#include "ui/ActionWatchVideo.h"
#include "ui/RewardTrack.h"
#include "ui/UiController.h"
#include "ui/UiHelper.h"

namespace {
constexpr int kCollectGold = 100;

// Pays nothing when the game manager or its profile is absent.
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
}  // namespace

void UiWin::Awake() {
    UICanvas::Awake();
    // Hooked here and not in Init, which runs for each win: a second listener would make one click
    // pay twice.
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
    // With a ratio of 1 the video pays the bonus as passed in: Init(250) leads to a payout of 250.
    ratioBonus = 1;
    if (engine::GameObject* fx = objFx.Get()) fx->SetActive(false);
    Defaul_Gold = kCollectGold;
    if (engine::Text* t = txtCoin.Get()) t->text = "COLLECT " + std::to_string(kCollectGold);
    if (engine::Text* t = txtCoinBonus.Get()) t->text = "+" + std::to_string(Main_Gold);
    // Undoes the last payout, which left the buttons disabled or hidden; a screen opened again
    // would otherwise not react.
    UiHelper::SetShown(btnX3Coin.Get(), true);
    if (engine::Button* video = btnX3Coin.Get()) video->interactable = true;
    if (engine::Button* collect = btnCollectGold.Get()) collect->interactable = true;
    SetupRewardEndGame();
    engine::StartRoutine(*this, IEWaitShowFx());
}

void UiWin::SetupRewardEndGame() {
    PlayerDataManager* data = UiHelper::Data();
    if (!data) return;
    // Advance moves the stored progress, so this must run just once per win. Without player data
    // the track is left alone.
    const std::optional<RewardTrack::Step> step = RewardTrack::Advance(
        Rewards(), *data, {iconRewardBg.Get(), iconReward.Get(), txtReward.Get(), txtCoinReward.Get(), imgProcessReward.Get()});
    if (!step) return;
    if (step->rateDue) StartOnController(IEShowRateGame());
    // If both are due, the rating comes first, after 0.5 seconds, and the reward after 1 second.
    if (step->completed) StartOnController(IEWaitShowRewardEndGame(step->reward));
    percentReward = step->percent;
    SetPercentReward(percentReward);
}

// For example, Collect pressed 0.2 seconds after opening closes the screen at 0.7, while the
// reward offer is only due at 1.0. The routine is moved, so just one branch may take it.
void UiWin::StartOnController(engine::Routine routine) {
    // On the controller, which stays active: collecting closes this screen within the wait,
    // and the offer (its progress already spent) must still come.
    if (UiController* ui = UiHelper::Controller()) engine::StartRoutine(*ui, std::move(routine));
    else engine::StartRoutine(*this, std::move(routine));
}

void UiWin::SetPercentReward(int percent) {
    RewardTrack::CountPercent(tweenCoin, tmpPercent, percentReward, percent, txtProcessReward, gameObject());
}

void UiWin::OnClickBtnNoThank() {
    AddGold(Defaul_Gold, "end_game");
    // The screen stays up for another half second, in which a second click would pay again.
    if (engine::Button* collect = btnCollectGold.Get()) collect->interactable = false;
    // Collected: the video can no longer pay the bonus on top (and load the level twice).
    if (engine::Button* video = btnX3Coin.Get()) video->interactable = false;
    PlaySound(true);
    engine::StartRoutine(*this, IEGoLobby(true));
}

void UiWin::OnClickBtnX3Coin() {
    // The video's answer can come after this screen is destroyed; the handle then tests false and
    // the callback does nothing, where a bare this would dangle.
    engine::Handle<UiWin> self(this);
    ShowAdsRewardOnce("video_x3_gold_end_game", [self](int) {
        if (self) self->OnRewardVideo(1);
    });
    PlaySound(false);
}

void UiWin::OnRewardVideo(int x) {
    if (x <= 0 && !IsShow()) return;
    UiHelper::SetShown(btnX3Coin.Get(), false);
    // Closes the other way to be paid while IEGoLobby waits.
    if (engine::Button* collect = btnCollectGold.Get()) collect->interactable = false;
    AddGold(ratioBonus * _gold, "video_reward_end_game");
    PlaySound(true);
    engine::StartRoutine(*this, IEGoLobby(false));
}

engine::Routine UiWin::IEWaitShowFx() {
    co_await engine::Wait(0.5f);
    if (engine::GameObject* fx = objFx.Get()) fx->SetActive(true);
}

// The reward is taken by value because the coroutine keeps its own copy across the wait, when the
// caller's step is already gone.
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
    // Only collecting asks for the interstitial; a player who has just watched the video goes
    // straight to the level.
    if (isShowInter) game->ShowInterAds("end_game_win");
    game->LoadLevel();
}
