/*
 * Routes the game's requests for ads to the MaxMediationController and reports rewarded requests
 * to analytics and the event stream. ShowAdsReward takes the longest path: RequestReward checks
 * the connection, asks IsReady for a video, falls back to a loaded interstitial, and shows either
 * through ShowInterstitial. Callbacks are first stored in the facade's shared slots, so a new
 * registration replaces those of the one before. Awake has to run before other code can find the
 * facade through Instance.
 */
#include "services/AdManager.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/GameEvents.h"
#include "platform/AdNetwork.h"
#include "services/AdEnums.h"
#include "services/Analytics.h"
#include "services/MaxMediationController.h"
#include "services/SdkManager.h"

void AdManager::Awake() {
    // A second facade leaves before registering, so the registry keeps pointing at the first one.
    if (instance_ && instance_.Get() != this) {
        engine::Engine::Get().Destroy(gameObject());
        return;
    }
    SdkManager::Instance().RegisterService(ServiceType::ADVERTISEMENT, this);
    // The main scene, which holds the facade, stays loaded for the whole run.
    instance_ = this;
}

void AdManager::OnDestroy() {
    // Both pointers are cleared only when they refer to this object, so destroying a duplicate
    // leaves the live facade in place.
    if (instance_.Get() == this) instance_.Reset();
    SdkManager& registry = SdkManager::Instance();
    if (registry.AdsManager == this) registry.AdsManager = nullptr;
}

MaxMediationController* AdManager::Mediation() const {
    MaxMediationController* mediation = MaxMediation.Get();
    if (!mediation) engine::Log::Warning("AdManager: no MaxMediationController is set");
    return mediation;
}

void AdManager::Init() {
    if (MaxMediationController* mediation = Mediation()) mediation->Init();
}

// All four slots are overwritten, also by empty functions, so a caller that passes none clears
// what an earlier one left. onLoaded and onFailedToLoad stay as they are.
void AdManager::RegisterInterstitialListener(std::function<void()> onOpened, std::function<void()> onClosedCallback,
                                             std::function<void()> onLeavingApplicationCallback,
                                             std::function<void(int)> onGetRewardCallback) {
    onOpening = std::move(onOpened);
    onClosed = std::move(onClosedCallback);
    onLeavingApplication = std::move(onLeavingApplicationCallback);
    onGetReward = std::move(onGetRewardCallback);
}

// More than a query: a miss starts a load, so asking again later can succeed, and NO_AD runs
// onClosed on each call.
bool AdManager::IsInterstitialLoaded(int id) {
    switch (id) {
        case AdEnums::INTERSTITIAL: {
            MaxMediationController* mediation = Mediation();
            if (!mediation) return false;
            if (mediation->IsLoadInterstitial()) return true;
            mediation->LoadInterstitial();
            return false;
        }
        case AdEnums::VIDEO_REWARD: {
            MaxMediationController* mediation = Mediation();
            if (!mediation) return false;
            if (mediation->IsLoadRewardedAd()) return true;
            mediation->LoadRewardedAd();
            return false;
        }
        case AdEnums::NO_AD:
            if (onClosed) onClosed();
            return true;
        // BANNER and INTERSTITIAL_REWARD end here too, so ShowInterstitial refuses them.
        default:
            return false;
    }
}

bool AdManager::ShowInterstitial(std::string_view placement, int id) {
    // For NO_AD this check has already run onClosed, so nothing is left to show below and the
    // answer is true.
    if (!IsInterstitialLoaded(id)) return false;
    if (id == AdEnums::INTERSTITIAL) {
        if (MaxMediationController* mediation = Mediation()) mediation->ShowInterstitial(placement);
    } else if (id == AdEnums::VIDEO_REWARD) {
        if (MaxMediationController* mediation = Mediation()) mediation->ShowRewardedAd(placement);
    }
    return id == AdEnums::INTERSTITIAL || id == AdEnums::VIDEO_REWARD || id == AdEnums::NO_AD;
}

bool AdManager::ShowInterstitial(std::string_view placement, int id, std::function<void()> onOpened,
                                 std::function<void()> onClosedCallback,
                                 std::function<void()> onLeavingApplicationCallback,
                                 std::function<void(int)> onGetRewardCallback) {
    // On the registry's facade, which is this one in every run (the first facade registers).
    IAdsManager* registered = SdkManager::Instance().AdsManager;
    (registered ? registered : this)
        ->RegisterInterstitialListener(std::move(onOpened), std::move(onClosedCallback),
                                       std::move(onLeavingApplicationCallback), std::move(onGetRewardCallback));
    // The callbacks must be in their slots before this call, since with NO_AD it runs onClosed at
    // once.
    return ShowInterstitial(placement, id);
}

bool AdManager::HideInterstitial(int) { return false; }

void AdManager::LoadInterstitial(int, bool) { throw std::logic_error("not implemented"); }
void AdManager::OnBack() { throw std::logic_error("not implemented"); }
float AdManager::GetBannerWidth() { throw std::logic_error("not implemented"); }
float AdManager::GetBannerHeight() { throw std::logic_error("not implemented"); }
void AdManager::RegisterBannerListener(std::function<void()>, std::function<void()>, std::function<void()>) {}

bool AdManager::ShowBanner(int) {
    // A std::exception from the adapter becomes a debug line and false, so it does not reach the
    // caller; other exception types pass through.
    try {
        MaxMediationController* mediation = Mediation();
        return mediation && mediation->ShowBanner();
    } catch (const std::exception& e) {
        engine::Log::Debug(std::string("AdManager: showing the banner failed: ") + e.what());
        return false;
    }
}

bool AdManager::HideBanner(int) {
    if (MaxMediationController* mediation = Mediation()) mediation->HideBanner();
    return true;
}

// Answers for the rewarded video only: starting the fallback load still gives false, and
// RequestReward then checks the interstitial itself.
bool AdManager::IsReady() {
    MaxMediationController* mediation = Mediation();
    if (!mediation) return false;
    if (mediation->IsLoadRewardedAd()) return true;
    // The fallback format; the rewarded interstitial is not carried through, so with it set
    // up there is nothing to load.
    if (!HasFlag(mediation->TypeAdsUse, TypeAdsMax::Inter_Reward)) mediation->LoadInterstitial();
    return false;
}

RewardAdStatus AdManager::ShowAdsReward(std::function<void(int)> onRewarded, std::string_view placement, bool isAutoLog) {
    const RewardAdStatus status = RequestReward(std::move(onRewarded), placement, isAutoLog);
    // Sent after RequestReward has answered, whichever way it ended; the reward callbacks send an
    // event of their own, so a rewarded video yields two.
    GameEvents::Emit("video", {{"placement", placement}, {"result", ToString(status)}});
    return status;
}

RewardAdStatus AdManager::RequestReward(std::function<void(int)> onRewarded, std::string_view placement, bool isAutoLog) {
    if (!platform::AdNetwork::Current().HasConnection()) {
        if (isAutoLog) {
            Analytics::LogEventByName("Monetize_reward_no_internet");
            Analytics::LogEventByName("Monetize_interstitial_no_internet");
        }
        return RewardAdStatus::NoInternet;
    }
    // The placement outlives this call in the reward callback.
    const std::string where(placement);
    if (IsReady()) {
        // onRewarded is copied into the callback, which may run after this function has returned.
        // The three empty functions clear the slots of an earlier request.
        ShowInterstitial(placement, AdEnums::VIDEO_REWARD, {}, {}, {}, [where, onRewarded](int amount) {
            Analytics::LogEventWatchVideo(where);
            GameEvents::Emit("video", {{"placement", where}, {"result", "rewarded"}});
            if (onRewarded) onRewarded(amount);
        });
        return RewardAdStatus::ShowVideoReward;
    }
    if (isAutoLog) Analytics::LogEventByName("Monetize_no_reward");
    MaxMediationController* mediation = Mediation();
    // Reached when no video is ready. With Inter_Reward set the plain interstitial is skipped,
    // just as IsReady skips loading it, and the request ends without an ad.
    if (mediation && !HasFlag(mediation->TypeAdsUse, TypeAdsMax::Inter_Reward) && mediation->IsLoadInterstitial()) {
        // Unlike the video's callback, this one logs no watch-video analytics event.
        ShowInterstitial(placement, AdEnums::INTERSTITIAL, {}, {}, {}, [where, onRewarded](int amount) {
            GameEvents::Emit("video", {{"placement", where}, {"result", "rewarded"}});
            if (onRewarded) onRewarded(amount);
        });
        return RewardAdStatus::ShowInterstitialReward;
    }
    if (isAutoLog) {
        Analytics::LogEventByName("Monetize_no_interstitial");
        Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
    }
    return RewardAdStatus::NoVideoNoInterstitialReward;
}
