/*
 * Keeps the service in a ServiceSlot; Current looks it up without a factory, so callers must check
 * for null.
 */
#include "platform/AnalyticsService.h"

#include "platform/ServiceSlot.h"

namespace platform {

AnalyticsService* AnalyticsService::Current() { return ServiceSlot<AnalyticsService>::Find(); }

void AnalyticsService::Install(std::unique_ptr<AnalyticsService> service) {
    ServiceSlot<AnalyticsService>::Install(std::move(service));
}

}  // namespace platform
