/*
 * Answers the game's ad calls from memory and counts the interstitial ones for the test to check.
 * Nothing calls back from inside a request: Initialize and ShowInterstitial only leave something
 * pending, and Pump delivers it. The close also needs the handler given to SetInterstitialEvents;
 * until there is one, it stays pending. Rewarded ads are never ready, and their calls do nothing.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/AdNetwork.h"

// An ad network whose answers the test sets, recording every request the game makes. A shown
// interstitial closes at the next pump, as a player skipping it at once would.
class ScriptedAdNetwork final : public platform::AdNetwork {
public:
    bool interstitialReady = true;

    std::vector<std::string> shownPlacements;
    int interstitialLoads = 0;
    // Mutable because IsInterstitialReady is const and still has to count its calls.
    mutable int readinessQueries = 0;
    int bannerShows = 0;
    bool initializeCalled = false;

    void SetUserId(std::string_view) override {}
    void SetSdkKey(std::string_view) override {}
    void Initialize(std::function<void()> onInitialized) override {
        initializeCalled = true;
        pendingInit_ = std::move(onInitialized);
    }
    bool IsInitialized() const override { return initialized_; }
    void SetInterstitialEvents(InterstitialEvents events) override { events_ = std::move(events); }
    void LoadInterstitial(std::string_view) override { ++interstitialLoads; }
    bool IsInterstitialReady(std::string_view) const override {
        ++readinessQueries;
        return interstitialReady;
    }
    void ShowInterstitial(std::string_view, std::string_view placement) override {
        // Recorded before readiness is looked at: a show requested with nothing ready still
        // counts, but leaves no close to deliver.
        shownPlacements.emplace_back(placement);
        if (interstitialReady) pendingHide_ = true;
    }
    bool HasConnection() const override { return true; }
    void SetRewardedEvents(RewardedEvents) override {}
    void LoadRewarded(std::string_view) override {}
    bool IsRewardedReady(std::string_view) const override { return false; }
    void ShowRewarded(std::string_view, std::string_view) override {}
    void CreateBanner(std::string_view, unsigned) override {}
    void ShowBanner(std::string_view) override { ++bannerShows; }
    void HideBanner(std::string_view) override {}
    void CreateMRec(std::string_view) override {}
    void ShowMRec(std::string_view) override {}
    void HideMRec(std::string_view) override {}
    void Pump(float) override {
        if (pendingInit_ && !initialized_) {
            initialized_ = true;
            pendingInit_();
        }
        if (pendingHide_ && events_.onHidden) {
            // Cleared before the handler runs, so a show requested from inside it stays pending
            // for the next pump.
            pendingHide_ = false;
            events_.onHidden("inter");
        }
    }

    int Shown(const std::string& placement) const {
        int n = 0;
        for (const auto& p : shownPlacements) n += p == placement ? 1 : 0;
        return n;
    }
    // Covers interstitials only; banner shows and Initialize are not counted in.
    int RequestsOfAnyKind() const {
        return static_cast<int>(shownPlacements.size()) + interstitialLoads + readinessQueries;
    }

private:
    std::function<void()> pendingInit_;
    bool initialized_ = false;
    bool pendingHide_ = false;
    InterstitialEvents events_;
};
