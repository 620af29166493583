#include "platform/RemoteConfigService.h"

namespace platform {
namespace {
std::unique_ptr<RemoteConfigService>& Slot() {
    static std::unique_ptr<RemoteConfigService> service;
    return service;
}
}  // namespace

RemoteConfigService* RemoteConfigService::Current() { return Slot().get(); }
void RemoteConfigService::Install(std::unique_ptr<RemoteConfigService> service) { Slot() = std::move(service); }

}  // namespace platform
