/*
 * Runs full-screen and banner ads through the ad network, from SDK start-up to reloading after
 * failures. Init starts the SDK, whose completion callback sets up the formats chosen in
 * TypeAdsUse. Interstitials and rewarded videos then follow one cycle: load, show with the game
 * held, release the hold on close or display failure, and load again. Failed loads instead leave a
 * countdown that Update runs down before retrying. Banners and medium rectangles have no such
 * cycle, just flags remembering whether they should be visible.
 */
#include "services/MaxMediationController.h"

#include <algorithm>
#include <string>

#include "data/PlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "framework/GameEvents.h"
#include "platform/AdNetwork.h"
#include "platform/AttributionService.h"
#include "services/AdManager.h"

namespace {
constexpr unsigned kBlack = 0x000000ffu;
}  // namespace

// Identity and key are handed over before Initialize, so start-up already has both. No format is
// set up here; that waits for the callback.
void MaxMediationController::Init() {
    platform::AdNetwork& network = platform::AdNetwork::Current();
    engine::Handle<MaxMediationController> self(this);
    // The attribution SDK's device id names the user, so both count the same player.
    network.SetUserId(platform::AttributionService::Current().DeviceId());
    network.SetSdkKey(SdkKey);
    // The callback can arrive after this component is gone, so it captures a handle and tests it
    // rather than holding a bare this. The ad event handlers below do the same.
    network.Initialize([self] {
        if (self) self->OnSdkInitialized();
    });
}

// Each format is set up independently by its flag. With the default flags the interstitial,
// rewarded and banner formats start, while the medium rectangle does not.
void MaxMediationController::OnSdkInitialized() {
    engine::Log::Debug("MAX SDK Initialized");
    if (HasFlag(TypeAdsUse, TypeAdsMax::Inter)) InitializeInterstitialAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::Reward)) InitializeRewardedAds();
    // The rewarded interstitial is not carried through: its unit id is not filled in.
    if (HasFlag(TypeAdsUse, TypeAdsMax::Banner)) InitializeBannerAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::MRec)) InitializeMRecAds();
}

void MaxMediationController::InitializeInterstitialAds() {
    engine::Handle<MaxMediationController> self(this);
    platform::AdNetwork::InterstitialEvents events;
    events.onLoaded = [self](std::string_view unit) {
        if (self) self->OnInterstitialLoadedEvent(unit);
    };
    events.onLoadFailed = [self](std::string_view unit, int code) {
        if (self) self->OnInterstitialFailedEvent(unit, code);
    };
    events.onDisplayFailed = [self](std::string_view unit, int code) {
        if (self) self->InterstitialFailedToDisplayEvent(unit, code);
    };
    events.onHidden = [self](std::string_view unit) {
        if (self) self->OnInterstitialDismissedEvent(unit);
    };
    // The handlers go in before the first load, so that the outcome of that load already reaches
    // them.
    platform::AdNetwork::Current().SetInterstitialEvents(std::move(events));
    LoadInterstitial();
}

// Resetting the countdown to -1 cancels a scheduled reload; otherwise Update would keep finding it
// due and request a load again each frame.
void MaxMediationController::LoadInterstitial() {
    interstitialReloadIn_ = -1.0f;
    platform::AdNetwork::Current().LoadInterstitial(InterstitialAdUnitId);
}

void MaxMediationController::ShowInterstitial(std::string_view placement) {
    platform::AdNetwork& network = platform::AdNetwork::Current();
    // Readiness is sampled before the show call and decides both the event and the hold. Holding
    // with no ad ready would freeze the game with no closing event to release it.
    const bool ready = network.IsInterstitialReady(InterstitialAdUnitId);
    if (ready) GameEvents::Emit("interstitial", {{"placement", placement}});
    network.ShowInterstitial(InterstitialAdUnitId, placement);
    if (ready) HoldGame(true);
}

bool MaxMediationController::IsLoadInterstitial() const {
    return platform::AdNetwork::Current().IsInterstitialReady(InterstitialAdUnitId);
}

void MaxMediationController::InitializeRewardedAds() {
    engine::Handle<MaxMediationController> self(this);
    platform::AdNetwork::RewardedEvents events;
    events.onLoaded = [self](std::string_view unit) {
        if (self) self->OnRewardedAdLoadedEvent(unit);
    };
    events.onLoadFailed = [self](std::string_view unit, int code) {
        if (self) self->OnRewardedAdFailedEvent(unit, code);
    };
    events.onDisplayFailed = [self](std::string_view unit, int code) {
        if (self) self->OnRewardedAdFailedToDisplayEvent(unit, code);
    };
    events.onDisplayed = [self](std::string_view unit) {
        if (self) self->OnRewardedAdDisplayedEvent(unit);
    };
    events.onClicked = [self](std::string_view unit) {
        if (self) self->OnRewardedAdClickedEvent(unit);
    };
    events.onHidden = [self](std::string_view unit) {
        if (self) self->OnRewardedAdDismissedEvent(unit);
    };
    events.onReceivedReward = [self](std::string_view unit, std::string_view, int) {
        if (self) self->OnRewardedAdReceivedRewardEvent(unit);
    };
    platform::AdNetwork::Current().SetRewardedEvents(std::move(events));
    LoadRewardedAd();
}

void MaxMediationController::LoadRewardedAd() {
    rewardedReloadIn_ = -1.0f;
    platform::AdNetwork::Current().LoadRewarded(RewardedAdUnitId);
}

bool MaxMediationController::IsLoadRewardedAd() const {
    return platform::AdNetwork::Current().IsRewardedReady(RewardedAdUnitId);
}

void MaxMediationController::ShowRewardedAd(std::string_view placement) {
    platform::AdNetwork& network = platform::AdNetwork::Current();
    // As with interstitials, the game is held only if an ad was ready before showing; the
    // dismissed or display-failed event releases it.
    const bool ready = network.IsRewardedReady(RewardedAdUnitId);
    network.ShowRewarded(RewardedAdUnitId, placement);
    if (ready) HoldGame(true);
}

// A successful load ends the run of failures, so the next failure waits 2 seconds again instead of
// continuing the longer delays.
void MaxMediationController::OnRewardedAdLoadedEvent(std::string_view) {
    engine::Log::Debug("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

// The counter rises before the delay is computed: the first failure gives attempt 1 and 2 seconds,
// the third gives attempt 3 and 8 seconds.
void MaxMediationController::OnRewardedAdFailedEvent(std::string_view, int errorCode) {
    engine::Log::Debug("Rewarded ad failed to load with error code: " + std::to_string(errorCode));
    ++rewardedRetryAttempt;
    rewardedReloadIn_ = RetryDelay(rewardedRetryAttempt);
}

// Nothing will be dismissed when display fails, so the hold must end here. The replacement is
// requested at once, without the delay used for load failures.
void MaxMediationController::OnRewardedAdFailedToDisplayEvent(std::string_view, int errorCode) {
    engine::Log::Debug("Rewarded ad failed to display with error code: " + std::to_string(errorCode));
    HoldGame(false);
    LoadRewardedAd();
}

void MaxMediationController::OnRewardedAdDisplayedEvent(std::string_view) { engine::Log::Debug("Rewarded ad displayed"); }

void MaxMediationController::OnRewardedAdClickedEvent(std::string_view) { engine::Log::Debug("Rewarded ad clicked"); }

void MaxMediationController::OnRewardedAdDismissedEvent(std::string_view) {
    engine::Log::Debug("Rewarded ad dismissed");
    HoldGame(false);
    LoadRewardedAd();
}

// Earning the reward does not resume the game or load the next ad; both wait for the dismissed
// event.
void MaxMediationController::OnRewardedAdReceivedRewardEvent(std::string_view) {
    engine::Log::Debug("Rewarded ad received reward");
    // The facade and its callback are each optional, and the play counter below is updated even
    // when either is absent.
    if (AdManager* ads = adsManager.Get())
        if (ads->onGetReward) ads->onGetReward(1);
    if (auto* data = engine::Engine::Get().FindObjectOfType<PlayerDataManager>()) data->SetNumberPlay(-1);
}

void MaxMediationController::InitializeBannerAds() {
    platform::AdNetwork& network = platform::AdNetwork::Current();
    network.CreateBanner(BannerAdUnitId, kBlack);
    // From here on ShowBanner reaches the network directly instead of just recording the wish.
    bannerCreated_ = true;
    // The game asks for the banner right after starting the SDK, before the banner exists: that
    // request is carried out now rather than lost.
    if (isBannerShowing) network.ShowBanner(BannerAdUnitId);
}

bool MaxMediationController::ShowBanner() {
    // Before the banner exists the wish is kept; creating the banner carries it out.
    if (bannerCreated_) platform::AdNetwork::Current().ShowBanner(BannerAdUnitId);
    // The event marks a change from hidden to visible, so repeated calls do not emit it again. It
    // is also emitted when the banner is wanted but not yet created.
    if (!isBannerShowing) GameEvents::Emit("banner", {{"visible", true}});
    isBannerShowing = true;
    return true;
}

// Clearing the flag also withdraws a wish made before the banner existed, so creating it later
// leaves it hidden.
void MaxMediationController::HideBanner() {
    platform::AdNetwork::Current().HideBanner(BannerAdUnitId);
    if (isBannerShowing) GameEvents::Emit("banner", {{"visible", false}});
    isBannerShowing = false;
}

void MaxMediationController::InitializeMRecAds() { platform::AdNetwork::Current().CreateMRec(MRecAdUnitId); }

void MaxMediationController::ToggleMRecVisibility() {
    platform::AdNetwork& network = platform::AdNetwork::Current();
    if (isMRecShowing) network.HideMRec(MRecAdUnitId);
    else network.ShowMRec(MRecAdUnitId);
    isMRecShowing = !isMRecShowing;
}

// The flag holds the wish, not the network's state, so toggling twice before the banner exists
// leaves it unwanted.
void MaxMediationController::ToggleBannerVisibility() {
    if (isBannerShowing) HideBanner();
    else ShowBanner();
}

void MaxMediationController::OnInterstitialLoadedEvent(std::string_view) { interstitialRetryAttempt = 0; }

// Only schedules the retry; Update performs it once the countdown runs out.
void MaxMediationController::OnInterstitialFailedEvent(std::string_view, int) {
    ++interstitialRetryAttempt;
    interstitialReloadIn_ = RetryDelay(interstitialRetryAttempt);
}

void MaxMediationController::InterstitialFailedToDisplayEvent(std::string_view, int errorCode) {
    engine::Log::Debug("Interstitial failed to display with error code: " + std::to_string(errorCode));
    HoldGame(false);
    LoadInterstitial();
}

void MaxMediationController::OnInterstitialDismissedEvent(std::string_view) {
    engine::Log::Debug("Interstitial dismissed");
    HoldGame(false);
    LoadInterstitial();
}

void MaxMediationController::HoldGame(bool hold) {
    // Repeated requests for the same state stop here, so time and input are switched, and the
    // events emitted, once per real change. Callers can therefore release without checking whether
    // a hold is active.
    if (hold == holding_) return;
    holding_ = hold;
    engine::Time::Hold(hold);
    engine::InputSystem::Get().SetHeld(hold);
    if (hold) GameEvents::Emit("game_held");
    else GameEvents::Emit("game_resumed");
}

// Time and input are held engine-wide, so a hold left by a destroyed controller would outlast the
// object able to release it.
void MaxMediationController::OnDestroy() { HoldGame(false); }

// The clamp keeps the shift within 0 to 6: attempt 2 gives 1 << 2 = 4 seconds, and attempt 9 gives
// 64, the same as attempt 6.
float MaxMediationController::RetryDelay(int attempt) {
    // 2, 4, 8 … 64 seconds, and never giving up.
    return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

bool MaxMediationController::ReloadDue(float& reloadIn) {
    // Negative means nothing is scheduled. A 2-second delay with 0.5-second frames goes 1.5, 1.0,
    // 0.5, 0 and is due on the fourth call; the caller must then load, which resets it to -1.
    if (reloadIn < 0.0f) return false;
    reloadIn -= engine::Time::deltaTime;
    return reloadIn <= 0.0f;
}

void MaxMediationController::Update() {
    // The SDK's events run on unscaled time because the event that ends a hold has to arrive while
    // game time is stopped. The reload countdowns use game time instead.
    platform::AdNetwork::Current().Pump(engine::Time::unscaledDeltaTime);
    if (ReloadDue(interstitialReloadIn_)) LoadInterstitial();
    if (ReloadDue(rewardedReloadIn_)) LoadRewardedAd();
}
