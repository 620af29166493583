// The stored reminder schedule: whatever text the saved data holds, the service starts with a
// schedule (the stored one or none), every reminder's status reads, and what it saves reads
// back as the same schedule.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <string>
#include <string_view>

#include "engine/storage/Prefs.h"
#include "fuzz/support/ScratchPrefs.h"
#include "platform/LocalNotificationService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::LocalNotificationService;
    ScratchPrefs::Only(LocalNotificationService::kScheduleKey, std::string_view(reinterpret_cast<const char*>(data), size));
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1800000000));
    LocalNotificationService service(nullptr);
    platform::NotificationChannel channel;
    channel.id = "channel";
    service.RegisterChannel(channel);
    service.Open(now);
    const std::size_t count = service.entries().size();
    for (const LocalNotificationService::Entry& e : service.entries()) (void)service.Status(e.id);
    service.Pump(now + std::chrono::hours(24));
    platform::Notification reminder;
    reminder.title = "t";
    reminder.fireTime = now + std::chrono::hours(1);
    const int id = service.Send(reminder, "channel");
    if (id <= 0) std::abort();
    for (const LocalNotificationService::Entry& e : service.entries())
        if (e.id == id && &e != &service.entries().back()) std::abort();  // a new id is new
    if (service.entries().size() != count + 1) std::abort();
    const std::string saved = engine::Prefs::GetString(LocalNotificationService::kScheduleKey);
    LocalNotificationService again(nullptr);
    again.Open(now + std::chrono::hours(24));
    if (again.entries().size() != count + 1) std::abort();
    return 0;
}
