#include "platform/SocialService.h"

#include "platform/LocalSocialService.h"

namespace platform {
namespace {
std::unique_ptr<SocialService>& Slot() {
    static std::unique_ptr<SocialService> service;
    return service;
}
}  // namespace

SocialService& SocialService::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<LocalSocialService>();
    return *slot;
}

void SocialService::Install(std::unique_ptr<SocialService> service) { Slot() = std::move(service); }

}  // namespace platform
