#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// One reminder as the game plans it.
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
};

// A channel reminders are grouped by (the player can silence one).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    // 3 is the default importance.
    int importance = 3;
};

enum class NotificationStatus {
    // The service cannot tell (so the game plans nothing).
    Unavailable,
    // No reminder has this id.
    Unknown,
    Scheduled,
    // Shown to the player (or due while the game was closed); kept until cancelled.
    Delivered,
};

// The device's local notification service. Main thread only.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual NotificationStatus Status(int id) = 0;
    // Plans a reminder; answers its id (above 0), or 0 when it could not be planned.
    virtual int Send(const Notification& notification, std::string_view channel) = 0;
    // Replaces a scheduled reminder's texts, icons and time.
    virtual void Update(int id, const Notification& notification, std::string_view channel) = 0;
    // Removes a reminder, planned or delivered.
    virtual void Cancel(int id) = 0;
    // A run begins: the schedule is read afresh, and reminders that fell due while the game was
    // closed read as delivered.
    virtual void Open(std::chrono::system_clock::time_point now) = 0;
    // Shows the reminders due by `now`; the game calls it on its main loop.
    virtual void Pump(std::chrono::system_clock::time_point now) = 0;

    // The installed service; the shipped local one (LocalNotificationService, shown in the
    // log) when none was installed.
    static NotificationService& Current();
    // Replaces the service (the desktop client's shows on the desktop; tests install scripted
    // ones); null goes back to the shipped one.
    static void Install(std::unique_ptr<NotificationService> service);
};

}  // namespace platform
