#pragma once
#include <memory>
#include <string_view>

#include "data/catalogues/DataNotification.h"
#include "framework/Singleton.h"
#include "framework/TypeNoti.h"
#include "platform/NotificationService.h"

// Plans the two local reminders: "come back and play", planned at every start, and "your free
// spin is back", planned when the wheel's free spin is used. Each fires 24 hours after it was
// last planned; planning again while it waits moves it.
//
// The ids of the reminders planned are kept in the preferences, so the next run finds the
// earlier reminder of each kind and moves it (or clears it once shown) instead of planning a
// second one beside it: on a schedule that outlives the run, ids held in memory only would
// pile up one open-app reminder per start.
class NotificationManager : public Singleton<NotificationManager> {
public:
    static constexpr SingletonAttribute singletonAttribute{"", true};
    static constexpr std::string_view CHANNEL_LUCKY = "channel_lucky";
    static constexpr std::string_view CHANNEL_OPEN_APP = "channel_open_app";
    static constexpr int kFireAfterHours = 24;

    // The service's ids of the reminders last planned (0: none).
    int identifierSpin = 0;
    int identifierOpenApp = 0;
    platform::NotificationChannel luckyChanel{std::string(CHANNEL_LUCKY), "Spin Channel", "Spin notifications", 3};
    platform::NotificationChannel openAppChanel{std::string(CHANNEL_OPEN_APP), "Open App Channel",
                                                "Open App notifications", 3};
    std::shared_ptr<const DataNotification> data;

    void InitNotiChanel();
    void SendNotiOpenApp();
    void SendNotiLuckyWheel();

protected:
    // Creation: becomes the instance.
    void OnAwake() override;

private:
    // Start (the scene has loaded): the schedule is read, both channels registered, the
    // open-app reminder planned.
    void Start() override;
    // Update: reminders that fall due now are shown (checked once a second).
    void Update() override;
    void Plan(TypeNoti kind, std::string_view channel, int& tracked, std::string_view storedKey);

    float sinceCheck_ = 0.0f;
};
