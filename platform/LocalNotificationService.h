#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DesktopNotifier.h"
#include "platform/NotificationService.h"

namespace platform {

// The notification service we ship: the schedule lives in the preference store (one entry,
// written through on every change), so planned reminders outlive the run. A reminder that
// falls due while the game runs is shown by the notifier; one that fell due while the game
// was closed reads as delivered at the next Open, without being shown (nothing could show it
// at its time, and a late "come back" bubble on opening the game says nothing). Ids are never
// reused. Without an open preference store every status is unavailable.
class LocalNotificationService final : public NotificationService {
public:
    static constexpr const char* kScheduleKey = "LocalNotificationSchedule";

    explicit LocalNotificationService(std::unique_ptr<DesktopNotifier> notifier);

    void RegisterChannel(const NotificationChannel& channel) override;
    NotificationStatus Status(int id) override;
    int Send(const Notification& notification, std::string_view channel) override;
    void Update(int id, const Notification& notification, std::string_view channel) override;
    void Cancel(int id) override;
    void Open(std::chrono::system_clock::time_point now) override;
    void Pump(std::chrono::system_clock::time_point now) override;

    // What is stored, for inspection.
    struct Entry {
        int id = 0;
        std::string channel;
        Notification notification;
        bool delivered = false;
    };
    const std::vector<Entry>& entries();

private:
    // Reads the stored schedule when this run has not yet (or the store was reopened).
    bool EnsureLoaded();
    void Save();
    Entry* Find(int id);
    void NoteNextDue();

    std::unique_ptr<DesktopNotifier> notifier_;
    std::map<std::string, NotificationChannel, std::less<>> channels_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
    bool loaded_ = false;
    // The earliest fire time still to come, so a frame's Pump is one comparison.
    std::optional<std::chrono::system_clock::time_point> nextDue_;
};

}  // namespace platform
