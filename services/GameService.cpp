#include "services/GameService.h"

#include <ctime>
#include <exception>
#include <stdexcept>

#include "data/PlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "framework/GameEvents.h"
#include "framework/WallClock.h"
#include "platform/AnalyticsService.h"
#include "platform/SocialService.h"
#include "services/Analytics.h"
#include "services/TamberConfig.h"
#include "services/TamberRemoteConfig.h"

namespace {

// 1 to 366: the day of the year of the local date.
std::string DayOfYear() {
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_yday + 1);
}

int StoredLevel() {
    PlayerDataManager* data = engine::Engine::Get().FindObjectOfType<PlayerDataManager>(true);
    if (!data) throw std::runtime_error("no player data to read the current level from");
    return data->GetDataLevel().Level();
}

}  // namespace

void GameService::OnAwake() {
    if (isDestroy) return;
    InitSocial();
    InitData();
}

void GameService::InitSocial() {
    platform::SocialService& social = platform::SocialService::Current();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    engine::Handle<GameService> self(this);
    social.Init([self] { if (GameService* s = self.Get()) s->InitCallback(); },
                [self](bool shown) { if (GameService* s = self.Get()) s->OnHideGame(shown); });
}

void GameService::InitCallback() {
    platform::SocialService& social = platform::SocialService::Current();
    if (!social.IsInitialized()) {
        engine::Log::Debug("GameService: Failed to Initialize the social SDK");
        return;
    }
    social.ActivateApp();
    engine::Handle<GameService> self(this);
    social.FetchDeferredAppLinkData([self](const std::string& url) {
        if (GameService* s = self.Get()) s->DeepLinkCallback(url);
    });
}

void GameService::OnHideGame(bool isGameShown) { engine::Time::timeScale = isGameShown ? 1.0f : 0.0f; }

void GameService::DeepLinkCallback(const std::string& url) {
    if (!url.empty()) engine::Log::Debug("GameService: deferred app link " + url);
}

void GameService::InitData() {
    engine::Handle<GameService> self(this);
    platform::AnalyticsService* analytics = platform::AnalyticsService::Current();
    if (!analytics) {
        // A build or test without analytics: the services simply stay off.
        servicesReady = VerifyServices::Error;
        engine::Log::Debug("GameService: no analytics service installed");
    } else {
        try {
            analytics->CheckAndFixDependencies([self](platform::AnalyticsService::DependencyStatus status) {
                GameService* s = self.Get();
                if (!s) return;
                if (status == platform::AnalyticsService::DependencyStatus::Available) {
                    s->servicesReady = VerifyServices::Done;
                } else {
                    s->servicesReady = VerifyServices::Error;
                    engine::Log::Error("GameService: Could not resolve all analytics dependencies");
                }
            });
        } catch (const std::exception& e) {
            servicesReady = VerifyServices::Error;
            engine::Log::Error(std::string("GameService: the dependency check did not start: ") + e.what());
        }
    }
    engine::StartRoutine(*this, InitServices());
}

engine::Routine GameService::InitServices() {
    while (servicesReady == VerifyServices::Verifying) co_await engine::WaitFrame();
    if (servicesReady == VerifyServices::Done) {
        InitializeServices();
    } else {
        // No analytics and no remote configuration this run: nothing waits for the fetch.
        GameEvents::Emit("services", {{"state", "unavailable"}});
    }
}

void GameService::InitializeServices() {
    try {
        ServicesInitialized = true;
        TamberRemoteConfig::RemoteConfigInit();
        TamberRemoteConfig::FetchData();
        platform::AnalyticsService* analytics = platform::AnalyticsService::Current();
        if (!analytics) throw std::runtime_error("the analytics service went away");
        analytics->SetAnalyticsCollectionEnabled(true);
        Analytics::SetUserProperty("last_login", DayOfYear());
        Analytics::SetUserProperty("app_version", std::to_string(TamberConfig::versionCode));
        Analytics::SetUserProperty("current_level", std::to_string(StoredLevel()));
        analytics->SetSessionTimeoutDuration(kSessionTimeout);
        GameEvents::Emit("services", {{"state", "initialised"}});
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GameService: starting the services failed: ") + e.what());
        ServicesInitialized = false;
        IsLoadRemoteConfigSucces = true;
        GameEvents::Emit("services", {{"state", "failed"}});
    }
}
