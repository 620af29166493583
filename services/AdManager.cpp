#include "services/AdManager.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/AdEnums.h"
#include "services/MaxMediationController.h"

void AdManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::Engine::Get().Destroy(gameObject());
        return;
    }
    // The main scene, which holds the facade, stays loaded for the whole run.
    instance_ = this;
}

void AdManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

MaxMediationController* AdManager::Mediation() const {
    MaxMediationController* mediation = MaxMediation.Get();
    if (!mediation) engine::Log::Warning("AdManager: no MaxMediationController is set");
    return mediation;
}

void AdManager::Init() {
    if (MaxMediationController* mediation = Mediation()) mediation->Init();
}

void AdManager::RegisterInterstitialListener(std::function<void()> onOpened, std::function<void()> onClosedCallback,
                                             std::function<void()> onLeavingApplicationCallback,
                                             std::function<void(int)> onGetRewardCallback) {
    onOpening = std::move(onOpened);
    onClosed = std::move(onClosedCallback);
    onLeavingApplication = std::move(onLeavingApplicationCallback);
    onGetReward = std::move(onGetRewardCallback);
}

bool AdManager::IsInterstitialLoaded(int id) {
    switch (id) {
        case AdEnums::INTERSTITIAL: {
            MaxMediationController* mediation = Mediation();
            if (!mediation) return false;
            if (mediation->IsLoadInterstitial()) return true;
            mediation->LoadInterstitial();
            return false;
        }
        case AdEnums::NO_AD:
            if (onClosed) onClosed();
            return true;
        // The rewarded video is not set up by the adapter yet, so it is never ready.
        default:
            return false;
    }
}

bool AdManager::ShowInterstitial(std::string_view placement, int id) {
    if (!IsInterstitialLoaded(id)) return false;
    if (id == AdEnums::INTERSTITIAL) {
        if (MaxMediationController* mediation = Mediation()) mediation->ShowInterstitial(placement);
    }
    return id == AdEnums::INTERSTITIAL || id == AdEnums::NO_AD;
}

bool AdManager::ShowInterstitial(std::string_view placement, int id, std::function<void()> onOpened,
                                 std::function<void()> onClosedCallback,
                                 std::function<void()> onLeavingApplicationCallback,
                                 std::function<void(int)> onGetRewardCallback) {
    RegisterInterstitialListener(std::move(onOpened), std::move(onClosedCallback),
                                 std::move(onLeavingApplicationCallback), std::move(onGetRewardCallback));
    return ShowInterstitial(placement, id);
}

bool AdManager::HideInterstitial(int) { return false; }

bool AdManager::ShowBanner(int) {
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
