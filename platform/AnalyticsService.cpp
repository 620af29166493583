#include "platform/AnalyticsService.h"

namespace platform {
namespace {
std::unique_ptr<AnalyticsService>& Slot() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}
}  // namespace

AnalyticsService* AnalyticsService::Current() { return Slot().get(); }
void AnalyticsService::Install(std::unique_ptr<AnalyticsService> service) { Slot() = std::move(service); }

}  // namespace platform
