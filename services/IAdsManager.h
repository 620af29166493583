/*
 * A pure interface through which callers load, show and hide interstitials and banners and show
 * rewarded ads without depending on the class behind it. Ads are picked by integer id, and news
 * comes back two ways: a value returned at once, and callbacks that are registered beforehand or
 * handed over with the show call.
 */
#pragma once
#include <functional>
#include <string_view>

#include "services/RewardAdStatus.h"

// What an advertising facade offers the rest of the game through the service registry.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    virtual void RegisterInterstitialListener(std::function<void()> onOpened, std::function<void()> onClosed,
                                              std::function<void()> onLeavingApplication,
                                              std::function<void(int)> onGetReward) = 0;
    virtual void LoadInterstitial(int adsId, bool isRefresh) = 0;
    virtual bool ShowInterstitial(std::string_view placement, int adsId) = 0;
    // Takes its callbacks with the call, for a caller that wants to follow this one showing.
    virtual bool ShowInterstitial(std::string_view placement, int adsId, std::function<void()> onOpened,
                                  std::function<void()> onClosed, std::function<void()> onLeavingApplication,
                                  std::function<void(int)> onGetReward) = 0;
    virtual bool HideInterstitial(int adsId) = 0;
    virtual bool IsInterstitialLoaded(int adsId) = 0;
    virtual void OnBack() = 0;
    // The status is the call's own answer; the reward's number arrives separately through
    // onRewarded.
    virtual RewardAdStatus ShowAdsReward(std::function<void(int)> onRewarded, std::string_view placement,
                                         bool isAutoLog) = 0;
    virtual void RegisterBannerListener(std::function<void()> onOpened, std::function<void()> onClosed,
                                        std::function<void()> onLeavingApplication) = 0;
    virtual bool ShowBanner(int bannerId) = 0;
    virtual bool HideBanner(int bannerId) = 0;
    virtual float GetBannerWidth() = 0;
    virtual float GetBannerHeight() = 0;
};
