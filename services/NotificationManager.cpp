/*
 * Plans local reminders and carries their ids from one run to the next through the preferences.
 * Start restores the ids, registers the channels and plans the open-app reminder; the lucky-wheel
 * reminder waits for a call to its sender. Both senders end in Plan, which asks the service what
 * became of the tracked id and moves, clears or creates the reminder accordingly.
 */
#include "services/NotificationManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "framework/GameEvents.h"
#include "framework/WallClock.h"

namespace {
constexpr std::string_view kStoredSpinId = "NotificationIdSpin";
constexpr std::string_view kStoredOpenAppId = "NotificationIdOpenApp";

// `texts` must not be empty; Plan checks both lists before drawing.
const std::string& Draw(const std::vector<std::string>& texts) {
    return texts[static_cast<std::size_t>(engine::Random::Index(static_cast<int>(texts.size())))];
}
}  // namespace

void NotificationManager::OnAwake() {
    if (isDestroy) return;
    SetInstance(this);
}

void NotificationManager::Start() {
    platform::NotificationService::Current().Open(WallClock::Now());
    // The ids have to be restored before SendNotiOpenApp, or Plan would ask about id 0 instead of
    // the reminder left by an earlier run.
    identifierSpin = engine::Prefs::GetInt(kStoredSpinId, 0);
    identifierOpenApp = engine::Prefs::GetInt(kStoredOpenAppId, 0);
    InitNotiChanel();
    SendNotiOpenApp();
}

void NotificationManager::InitNotiChanel() {
    platform::NotificationService& service = platform::NotificationService::Current();
    service.RegisterChannel(luckyChanel);
    service.RegisterChannel(openAppChanel);
}

void NotificationManager::SendNotiOpenApp() { Plan(TypeNoti::Open_App, CHANNEL_OPEN_APP, identifierOpenApp, kStoredOpenAppId); }

void NotificationManager::SendNotiLuckyWheel() { Plan(TypeNoti::Spin, CHANNEL_LUCKY, identifierSpin, kStoredSpinId); }

// `tracked` refers to the member that holds this kind's id and `storedKey` names its saved copy.
// The two must belong together, since a new id is written to both.
void NotificationManager::Plan(TypeNoti kind, std::string_view channel, int& tracked, std::string_view storedKey) {
    const DataNoti* texts = nullptr;
    if (data)
        if (const auto it = data->DictDataNoti.find(kind); it != data->DictDataNoti.end()) texts = &it->second;
    if (!texts || texts->ListTitles.empty() || texts->ListContents.empty()) {
        engine::Log::Warning("NotificationManager: no reminder texts for " + std::string(ToString(kind)));
        return;
    }
    platform::Notification reminder;
    // Title and text are drawn separately, so any title can meet any text and the lists may differ
    // in length.
    reminder.title = Draw(texts->ListTitles);
    reminder.text = Draw(texts->ListContents);
    reminder.smallIcon = "icon_small";
    reminder.largeIcon = "icon_large";
    reminder.fireTime = WallClock::Now() + std::chrono::hours(kFireAfterHours);

    platform::NotificationService& service = platform::NotificationService::Current();
    std::string_view what;
    switch (service.Status(tracked)) {
        case platform::NotificationStatus::Scheduled:
            service.Update(tracked, reminder, channel);
            what = "moved";
            break;
        case platform::NotificationStatus::Delivered:
            // Shown already: taken from the tray; the next planning plans a new one.
            service.Cancel(tracked);
            what = "cleared";
            break;
        case platform::NotificationStatus::Unknown:
            tracked = service.Send(reminder, channel);
            what = "planned";
            break;
        // Leaves without saving or emitting, so the tracked id stays as it was for a later
        // attempt.
        case platform::NotificationStatus::Unavailable: return;
    }
    engine::Prefs::SetInt(storedKey, tracked);
    GameEvents::Emit("notification", {{"channel", channel}, {"state", what}, {"id", tracked}});
}

void NotificationManager::Update() {
    sinceCheck_ += engine::Time::unscaledDeltaTime;
    if (sinceCheck_ < 1.0f) return;
    // The remainder is dropped: frames of 0.4 reach 1.2, pump, and start again from 0. Due times
    // are judged by the wall clock, so this shifts only the moment of the check.
    sinceCheck_ = 0.0f;
    platform::NotificationService::Current().Pump(WallClock::Now());
}
