/*
 * Keeps the service in a ServiceSlot and supplies a factory for the local one, which lets Current
 * return a reference instead of a pointer.
 */
#include "platform/AttributionService.h"

#include "platform/LocalAttribution.h"
#include "platform/ServiceSlot.h"

namespace platform {

AttributionService& AttributionService::Current() {
    return ServiceSlot<AttributionService>::FindOrInstall([] { return std::make_unique<LocalAttribution>(); });
}

void AttributionService::Install(std::unique_ptr<AttributionService> service) {
    ServiceSlot<AttributionService>::Install(std::move(service));
}

}  // namespace platform
