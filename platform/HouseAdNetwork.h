#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdNetwork.h"

namespace platform {

// The ad network we ship: local "house ads" with no account and no network. Loads complete
// (or fail, without fill) after a latency; a shown ad stays up for a while and then closes by
// itself, which is how it completes in headless runs. The desktop client draws the showing
// ad as a full-screen overlay from showingPlacement().
class HouseAdNetwork final : public AdNetwork {
public:
    struct Settings {
        bool fill = true;               // false: every load fails with noFillErrorCode
        float loadSeconds = 0.5f;       // latency of a load
        float showSeconds = 5.0f;       // how long a shown ad stays up before it closes
        int noFillErrorCode = 204;
        bool online = true;             // false: the device has no connection
    };

    HouseAdNetwork() : HouseAdNetwork(Settings{}) {}
    explicit HouseAdNetwork(Settings settings);

    void SetUserId(std::string_view userId) override { userId_ = userId; }
    void SetSdkKey(std::string_view sdkKey) override { sdkKey_ = sdkKey; }
    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }

    void SetInterstitialEvents(InterstitialEvents events) override { interstitialEvents_ = std::move(events); }
    void LoadInterstitial(std::string_view unitId) override;
    bool IsInterstitialReady(std::string_view unitId) const override;
    void ShowInterstitial(std::string_view unitId, std::string_view placement) override;

    bool HasConnection() const override { return settings_.online; }

    void SetRewardedEvents(RewardedEvents events) override { rewardedEvents_ = std::move(events); }
    void LoadRewarded(std::string_view unitId) override;
    bool IsRewardedReady(std::string_view unitId) const override;
    // A rewarded video shown to its end grants its reward just before it closes.
    void ShowRewarded(std::string_view unitId, std::string_view placement) override;

    void CreateBanner(std::string_view unitId, unsigned backgroundRgba) override;
    void ShowBanner(std::string_view unitId) override;
    void HideBanner(std::string_view unitId) override;
    void CreateMRec(std::string_view unitId) override;
    void ShowMRec(std::string_view unitId) override;
    void HideMRec(std::string_view unitId) override;

    void Pump(float unscaledSeconds) override;

    const Settings& settings() const { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }
    // What is on screen: the placement of the showing full-screen ad (empty when none).
    const std::string& showingPlacement() const { return showingPlacement_; }
    // Seconds the showing ad stays up; 0 when none shows.
    float showingRemaining() const;
    // Whether the showing ad is a rewarded video (closing it early forfeits the reward).
    bool showingRewarded() const;
    // The player closed the showing ad: it is hidden at the next pump, a rewarded video
    // without its reward when it had time left.
    void CloseShowing();
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedShown() const { return rewardedShown_; }
    // Loads asked for, of either format (a load while one is pending counts too).
    int loadRequests() const { return loadRequests_; }
    bool bannerCreated() const { return bannerCreated_; }
    // With no connection a banner has nothing to show, so its strip is not drawn either.
    bool bannerVisible() const { return bannerVisible_ && settings_.online; }
    unsigned bannerBackground() const { return bannerBackground_; }
    bool mrecCreated() const { return mrecCreated_; }
    bool mrecVisible() const { return mrecVisible_; }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        std::string id;
        UnitState state = UnitState::Idle;
        float remaining = 0.0f;
        bool displayFailed = false;  // a show of an ad that was not ready, reported on the next pump
        bool rewarded = false;       // the unit's format: rewarded video, else interstitial
        bool closedEarly = false;    // the player closed it before its time was up
    };
    Unit& FindOrAdd(std::string_view unitId, bool rewarded);
    void Load(std::string_view unitId, bool rewarded);
    bool IsReady(std::string_view unitId) const;
    void Show(std::string_view unitId, bool rewarded, std::string_view placement);
    // The unit's load or show ended: its events.
    void Deliver(std::size_t index);
    const Unit* Find(std::string_view unitId) const;
    // The unit's id in callbackId_, which stays put while the callback grows units_.
    const std::string& CallbackId(const Unit& unit);

    Settings settings_;
    std::string userId_, sdkKey_;
    std::function<void()> onInitialized_;
    bool initPending_ = false;  // an Initialize waits for its answer
    bool initialized_ = false;
    InterstitialEvents interstitialEvents_;
    RewardedEvents rewardedEvents_;
    std::vector<Unit> units_;
    std::string showingPlacement_;
    std::string callbackId_;
    int interstitialsShown_ = 0;
    int rewardedShown_ = 0;
    int loadRequests_ = 0;
    bool bannerCreated_ = false;
    bool bannerVisible_ = false;
    unsigned bannerBackground_ = 0;
    bool mrecCreated_ = false;
    bool mrecVisible_ = false;
};

}  // namespace platform
