#include "services/MaxMediationController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/AdNetwork.h"

namespace {
constexpr unsigned kBlack = 0x000000ffu;
}  // namespace

void MaxMediationController::Init() {
    platform::AdNetwork& network = platform::AdNetwork::Current();
    engine::Handle<MaxMediationController> self(this);
    // The attribution SDK's device id names the user; attribution is not wired in yet, so the
    // id stays empty and the network treats the user as anonymous.
    network.SetUserId("");
    network.SetSdkKey(SdkKey);
    network.Initialize([self] {
        if (self) self->OnSdkInitialized();
    });
}

void MaxMediationController::OnSdkInitialized() {
    engine::Log::Debug("MAX SDK Initialized");
    if (HasFlag(TypeAdsUse, TypeAdsMax::Inter)) InitializeInterstitialAds();
    // The rewarded, rewarded-interstitial and medium-rectangle formats are set up with the
    // rewarded-video flow.
    if (HasFlag(TypeAdsUse, TypeAdsMax::Banner)) InitializeBannerAds();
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
    platform::AdNetwork::Current().SetInterstitialEvents(std::move(events));
    LoadInterstitial();
}

void MaxMediationController::LoadInterstitial() {
    interstitialReloadIn_ = -1.0f;
    platform::AdNetwork::Current().LoadInterstitial(InterstitialAdUnitId);
}

void MaxMediationController::ShowInterstitial(std::string_view placement) {
    platform::AdNetwork::Current().ShowInterstitial(InterstitialAdUnitId, placement);
}

bool MaxMediationController::IsLoadInterstitial() const {
    return platform::AdNetwork::Current().IsInterstitialReady(InterstitialAdUnitId);
}

void MaxMediationController::InitializeBannerAds() {
    platform::AdNetwork::Current().CreateBanner(BannerAdUnitId, kBlack);
}

bool MaxMediationController::ShowBanner() {
    platform::AdNetwork::Current().ShowBanner(BannerAdUnitId);
    isBannerShowing = true;
    return true;
}

void MaxMediationController::HideBanner() {
    platform::AdNetwork::Current().HideBanner(BannerAdUnitId);
    isBannerShowing = false;
}

void MaxMediationController::ToggleBannerVisibility() {
    if (isBannerShowing) HideBanner();
    else ShowBanner();
}

void MaxMediationController::OnInterstitialLoadedEvent(std::string_view) { interstitialRetryAttempt = 0; }

void MaxMediationController::OnInterstitialFailedEvent(std::string_view, int) {
    // Back off 2, 4, 8 … 64 seconds, and never give up.
    ++interstitialRetryAttempt;
    interstitialReloadIn_ = static_cast<float>(1 << std::min(6, interstitialRetryAttempt));
}

void MaxMediationController::InterstitialFailedToDisplayEvent(std::string_view, int errorCode) {
    engine::Log::Debug("Interstitial failed to display with error code: " + std::to_string(errorCode));
    LoadInterstitial();
}

void MaxMediationController::OnInterstitialDismissedEvent(std::string_view) {
    engine::Log::Debug("Interstitial dismissed");
    LoadInterstitial();
}

void MaxMediationController::Update() {
    platform::AdNetwork::Current().Pump(engine::Time::unscaledDeltaTime);
    if (interstitialReloadIn_ < 0.0f) return;
    interstitialReloadIn_ -= engine::Time::deltaTime;
    if (interstitialReloadIn_ <= 0.0f) LoadInterstitial();
}
