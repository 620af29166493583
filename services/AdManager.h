#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/IAdsManager.h"
#include "services/RewardAdStatus.h"

class MaxMediationController;

// The advertising facade every screen asks for interstitials, rewarded videos and the banner. One per game,
// in the main scene; a second facade destroys its own object when it is created. The first one
// is also the service registry's advertising facade (SdkManager).
class AdManager : public engine::Component, public IAdsManager {
public:
    // The live facade, or null.
    static AdManager* Instance() { return instance_.Get(); }

    engine::Handle<MaxMediationController> MaxMediation;

    // Callback slots: each holds at most one callback, the last registration winning; they
    // are not cleared after use.
    std::function<void()> onLoaded;
    std::function<void(std::string)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void()> onLeavingApplication;
    std::function<void(int)> onGetReward;

    // Starts the mediation SDK; the game controller calls it once when the game starts.
    void Init();

    void RegisterInterstitialListener(std::function<void()> onOpened, std::function<void()> onClosedCallback,
                                      std::function<void()> onLeavingApplicationCallback,
                                      std::function<void(int)> onGetRewardCallback) override;
    // VIDEO_REWARD, INTERSTITIAL: ready, else a load is started and the answer is false. NO_AD: onClosed
    // runs (if set) and the answer is true. Any other id: false.
    bool IsInterstitialLoaded(int id) override;
    // False when IsInterstitialLoaded(id) is false; otherwise shows the rewarded video for
    // VIDEO_REWARD, the interstitial for INTERSTITIAL (nothing for NO_AD) and answers true.
    bool ShowInterstitial(std::string_view placement, int id) override;
    bool ShowInterstitial(std::string_view placement, int id, std::function<void()> onOpened,
                          std::function<void()> onClosedCallback,
                          std::function<void()> onLeavingApplicationCallback,
                          std::function<void(int)> onGetRewardCallback) override;
    // Does nothing and answers false.
    bool HideInterstitial(int id) override;
    // Not offered by this facade: each throws std::logic_error("not implemented").
    void LoadInterstitial(int adsId, bool isRefresh) override;
    void OnBack() override;
    float GetBannerWidth() override;
    float GetBannerHeight() override;
    // Does nothing.
    void RegisterBannerListener(std::function<void()> onOpened, std::function<void()> onClosedCallback,
                                std::function<void()> onLeavingApplicationCallback) override;

    // The rewarded video is ready; else a load of the fallback format (the rewarded
    // interstitial when set up, else the interstitial) is started and the answer is false.
    bool IsReady();
    // Asks for a rewarded video for `placement`: offline → NoInternet; the video when ready
    // (onRewarded gets the network's 1 once it was watched); else an interstitial in its
    // place; else NoVideoNoInterstitialReward. isAutoLog sends the failure analytics events.
    // Each request is told to the event stream ("video": placement, result), and so is the
    // reward when it comes (result "rewarded").
    RewardAdStatus ShowAdsReward(std::function<void(int)> onRewarded, std::string_view placement, bool isAutoLog) override;

    // bannerId is ignored. ShowBanner answers false (with a debug line) when the adapter fails.
    bool ShowBanner(int bannerId) override;
    bool HideBanner(int bannerId) override;

private:
    // Creation: the first facade becomes Instance; a later one destroys its object.
    void Awake() override;
    void OnDestroy() override;

    MaxMediationController* Mediation() const;
    RewardAdStatus RequestReward(std::function<void(int)> onRewarded, std::string_view placement, bool isAutoLog);

    inline static engine::Handle<AdManager> instance_;
};
