/*
 * Asks the ad manager for a rewarded video and tells the player when none comes. StartWatchVideo
 * puts up the waiting overlay and starts ActionWatchVideo, which repeats the request over several
 * frames and takes the overlay down on both of its ways out. ShowAdsRewardOnce makes one request
 * and hands the status back. Both go through Request, where a missing ad manager counts as no
 * video.
 */
#include "ui/ActionWatchVideo.h"

#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "ui/PopupDialogCanvas.h"
#include "ui/WaitingCanvas.h"

namespace {
constexpr float kWaitingTimeout = 15.0f;
constexpr float kTryEvery = 0.5f;
constexpr float kGiveUpAfter = 2.0f;

void HideWaiting() {
    if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Hide();
}

void ShowMessage(const char* text) {
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show(text);
}

RewardAdStatus Request(const std::function<void(int)>& onRewarded, std::string_view placement, bool isAutoLog) {
    AdManager* ads = AdManager::Instance();
    return ads ? ads->ShowAdsReward(onRewarded, placement, isAutoLog) : RewardAdStatus::NoVideoNoInterstitialReward;
}
}  // namespace

// Both parameters are taken by value, because the coroutine runs on after its caller has returned.
engine::Routine ActionWatchVideo(std::function<void(int)> onRewarded, std::string placement) {
    // sinceLastTry starts above kTryEvery so that the first pass asks at once. With 0.25 s frames
    // the requests fall at 0.25, 1.0 and 1.75 s, since exactly 0.5 is not enough, and the loop
    // ends at 2.0.
    float elapsed = 0.0f, sinceLastTry = 1.0f;
    RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
    do {
        elapsed += engine::Time::deltaTime;
        sinceLastTry += engine::Time::deltaTime;
        if (sinceLastTry > kTryEvery) {
            sinceLastTry = 0.0f;
            status = Request(onRewarded, placement, false);
            if (status != RewardAdStatus::NoVideoNoInterstitialReward) {
                HideWaiting();
                if (status == RewardAdStatus::NoInternet) {
                    ShowMessage("No Internet!");
                    Analytics::LogEventByName("Monetize_reward_no_internet");
                    Analytics::LogEventByName("Monetize_interstitial_no_internet");
                }
                co_return;
            }
        }
        co_await engine::WaitFrame();
    } while (elapsed < kGiveUpAfter);
    HideWaiting();
    ShowMessage("No Video!");
    Analytics::LogEventByName("Monetize_no_reward");
    Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
}

engine::RoutineHandle StartWatchVideo(engine::Component& owner, std::string placement,
                                      std::function<void(int)> onRewarded) {
    // The time-out outlasts the two seconds of trying; it covers a routine that stops with its
    // owner before reaching HideWaiting.
    if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Show("", {}, kWaitingTimeout);
    return engine::StartRoutine(owner, ActionWatchVideo(std::move(onRewarded), std::move(placement)));
}

RewardAdStatus ShowAdsRewardOnce(std::string_view placement, std::function<void(int)> onRewarded) {
    const RewardAdStatus status = Request(onRewarded, placement, true);
    if (status == RewardAdStatus::NoVideoNoInterstitialReward) ShowMessage("No Video!");
    else if (status == RewardAdStatus::NoInternet) ShowMessage("No Internet!");
    return status;
}
