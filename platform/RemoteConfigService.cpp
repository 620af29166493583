/*
 * Reads and replaces the one remote configuration service in its ServiceSlot; with none installed,
 * Current answers null.
 */
#include "platform/RemoteConfigService.h"

#include "platform/ServiceSlot.h"

namespace platform {

RemoteConfigService* RemoteConfigService::Current() { return ServiceSlot<RemoteConfigService>::Find(); }

void RemoteConfigService::Install(std::unique_ptr<RemoteConfigService> service) {
    ServiceSlot<RemoteConfigService>::Install(std::move(service));
}

}  // namespace platform
