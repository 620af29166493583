#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The ad mediation SDK as the game's ad adapter sees it. Every event is delivered on the main
// thread from Pump, never from inside the call that caused it.
class AdNetwork {
public:
    // Events of the full-screen interstitial format; each carries the ad unit id.
    struct InterstitialEvents {
        std::function<void(std::string_view unitId)> onLoaded;
        std::function<void(std::string_view unitId, int errorCode)> onLoadFailed;
        std::function<void(std::string_view unitId, int errorCode)> onDisplayFailed;
        std::function<void(std::string_view unitId)> onHidden;
    };

    // Events of the rewarded video format; each carries the ad unit id.
    struct RewardedEvents {
        std::function<void(std::string_view unitId)> onLoaded;
        std::function<void(std::string_view unitId, int errorCode)> onLoadFailed;
        std::function<void(std::string_view unitId, int errorCode)> onDisplayFailed;
        std::function<void(std::string_view unitId)> onDisplayed;
        std::function<void(std::string_view unitId)> onClicked;
        std::function<void(std::string_view unitId)> onHidden;
        // The player watched it through; label and amount as the network's dashboard sets them.
        std::function<void(std::string_view unitId, std::string_view label, int amount)> onReceivedReward;
    };

    virtual ~AdNetwork() = default;

    // Whether the device is online now (no request is answered while it is not).
    virtual bool HasConnection() const = 0;

    // Start-up: the initialised callback arrives once, from a later Pump.
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetSdkKey(std::string_view sdkKey) = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void SetInterstitialEvents(InterstitialEvents events) = 0;
    virtual void LoadInterstitial(std::string_view unitId) = 0;
    virtual bool IsInterstitialReady(std::string_view unitId) const = 0;
    virtual void ShowInterstitial(std::string_view unitId, std::string_view placement) = 0;

    virtual void SetRewardedEvents(RewardedEvents events) = 0;
    virtual void LoadRewarded(std::string_view unitId) = 0;
    virtual bool IsRewardedReady(std::string_view unitId) const = 0;
    virtual void ShowRewarded(std::string_view unitId, std::string_view placement) = 0;

    // The banner sits at the bottom centre of the screen; created hidden.
    virtual void CreateBanner(std::string_view unitId, unsigned backgroundRgba) = 0;
    virtual void ShowBanner(std::string_view unitId) = 0;
    virtual void HideBanner(std::string_view unitId) = 0;

    // The medium rectangle, also at the bottom centre; created hidden.
    virtual void CreateMRec(std::string_view unitId) = 0;
    virtual void ShowMRec(std::string_view unitId) = 0;
    virtual void HideMRec(std::string_view unitId) = 0;

    // Delivers due events; the game's ad adapter calls it once per frame with unscaled seconds.
    virtual void Pump(float unscaledSeconds) = 0;

    // The installed network; the shipped local one (HouseAdNetwork) when none was installed.
    static AdNetwork& Current();
    // Replaces the network (tests install scripted fakes); null goes back to the shipped one.
    static void Install(std::unique_ptr<AdNetwork> network);
};

}  // namespace platform
