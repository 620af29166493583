#include "platform/AttributionService.h"

#include "platform/LocalAttribution.h"

namespace platform {
namespace {
std::unique_ptr<AttributionService>& AttributionSlot() {
    static std::unique_ptr<AttributionService> service;
    return service;
}
}  // namespace

AttributionService& AttributionService::Current() {
    auto& slot = AttributionSlot();
    if (!slot) slot = std::make_unique<LocalAttribution>();
    return *slot;
}

void AttributionService::Install(std::unique_ptr<AttributionService> service) { AttributionSlot() = std::move(service); }

}  // namespace platform
