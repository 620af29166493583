#include "platform/NotificationService.h"

#include "platform/LocalNotificationService.h"
#include "platform/LogNotifier.h"

namespace platform {
namespace {
std::unique_ptr<NotificationService>& Slot() {
    static std::unique_ptr<NotificationService> service;
    return service;
}
}  // namespace

NotificationService& NotificationService::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<LocalNotificationService>(std::make_unique<LogNotifier>());
    return *slot;
}

void NotificationService::Install(std::unique_ptr<NotificationService> service) { Slot() = std::move(service); }

}  // namespace platform
