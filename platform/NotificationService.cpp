/*
 * Connects the static entry points to the shared service slot.
 */
#include "platform/NotificationService.h"

#include "platform/LocalNotificationService.h"
#include "platform/LogNotifier.h"
#include "platform/ServiceSlot.h"

namespace platform {

NotificationService& NotificationService::Current() {
    // A factory is passed instead of an object, so nothing is built until the slot asks for it.
    return ServiceSlot<NotificationService>::FindOrInstall(
        [] { return std::make_unique<LocalNotificationService>(std::make_unique<LogNotifier>()); });
}

void NotificationService::Install(std::unique_ptr<NotificationService> service) {
    ServiceSlot<NotificationService>::Install(std::move(service));
}

}  // namespace platform
