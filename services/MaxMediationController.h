#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/TypeAdsMax.h"

class AdManager;

// Drives the ad mediation SDK (platform::AdNetwork): start-up, loading, showing, and the
// SDK's events. Lives beside the advertising facade and pumps the SDK's events every frame.
class MaxMediationController : public engine::Component {
public:
    // The facade whose reward callback the rewarded events invoke.
    engine::Handle<AdManager> adsManager;
    // Formats to set up once the SDK reports that it is initialised.
    TypeAdsMax TypeAdsUse = TypeAdsMax::Inter | TypeAdsMax::Banner | TypeAdsMax::Reward;

    bool isBannerShowing = false;
    bool isMRecShowing = false;
    // Consecutive load failures per format.
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;

    // Settings of our own ad account.
    std::string SdkKey = "IconRushHouseAdsSdkKey-0d5f3a9c1b7e4f2a8c6d0e9b3a5f7c1d2e4b6a8c0f9d7e5b3a1c2d4e6f8a0b";
    std::string InterstitialAdUnitId = "3f9a0c7d5e1b2468";
    std::string RewardedAdUnitId = "a1c4e7b0d3f69258";
    std::string BannerAdUnitId = "7b2e5d8a0c3f6914";
    std::string RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
    std::string MRecAdUnitId;

    // SDK start: subscribe the initialised handler, set the user id and the key, initialise.
    void Init();

    void InitializeInterstitialAds();
    void LoadInterstitial();
    void ShowInterstitial(std::string_view placement);
    bool IsLoadInterstitial() const;

    void InitializeRewardedAds();
    void LoadRewardedAd();
    bool IsLoadRewardedAd() const;
    void ShowRewardedAd(std::string_view placement);

    // Creates the banner at the bottom centre on a black background; hidden until ShowBanner.
    void InitializeBannerAds();
    // Always answers true.
    bool ShowBanner();
    void HideBanner();
    void ToggleBannerVisibility();

    // Creates the medium rectangle at the bottom centre, hidden; the toggle shows or hides it.
    void InitializeMRecAds();
    void ToggleMRecVisibility();

    // SDK event handlers.
    void OnSdkInitialized();
    void OnInterstitialLoadedEvent(std::string_view adUnitId);
    void OnInterstitialFailedEvent(std::string_view adUnitId, int errorCode);
    void InterstitialFailedToDisplayEvent(std::string_view adUnitId, int errorCode);
    void OnInterstitialDismissedEvent(std::string_view adUnitId);

    void OnRewardedAdLoadedEvent(std::string_view adUnitId);
    void OnRewardedAdFailedEvent(std::string_view adUnitId, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(std::string_view adUnitId, int errorCode);
    void OnRewardedAdDisplayedEvent(std::string_view adUnitId);
    void OnRewardedAdClickedEvent(std::string_view adUnitId);
    void OnRewardedAdDismissedEvent(std::string_view adUnitId);
    // Grants the reward through the facade, then marks the play counter (-1).
    void OnRewardedAdReceivedRewardEvent(std::string_view adUnitId);

    // Seconds before the reload after the attempt-th load failure in a row: 2^min(6, attempt).
    static float RetryDelay(int attempt);

    // Seconds until the scheduled reload after a load failure; negative when none.
    float interstitialReloadIn() const { return interstitialReloadIn_; }
    float rewardedReloadIn() const { return rewardedReloadIn_; }

    // A full-screen ad (an interstitial or a rewarded video) is on screen. Until it closes the
    // game is held, as a phone pauses an app an ad covers: no game time passes, game input
    // reaches nothing, and the race goes on exactly where it was when the ad closes.
    bool fullScreenShowing() const { return holding_; }

private:
    // Per frame: delivers the SDK's due events and runs the scheduled reload.
    void Update() override;
    // OnDestroy: a hold is never left behind.
    void OnDestroy() override;
    void HoldGame(bool hold);
    bool holding_ = false;

    // Counts a scheduled reload down; true when it is due now.
    static bool ReloadDue(float& reloadIn);

    bool bannerCreated_ = false;
    float interstitialReloadIn_ = -1.0f;
    float rewardedReloadIn_ = -1.0f;
};
