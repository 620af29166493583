/*
 * Keeps the social service in its ServiceSlot; Current fills an empty slot with a
 * LocalSocialService, so callers need no null check.
 */
#include "platform/SocialService.h"

#include "platform/LocalSocialService.h"
#include "platform/ServiceSlot.h"

namespace platform {

SocialService& SocialService::Current() {
    return ServiceSlot<SocialService>::FindOrInstall([] { return std::make_unique<LocalSocialService>(); });
}

void SocialService::Install(std::unique_ptr<SocialService> service) {
    ServiceSlot<SocialService>::Install(std::move(service));
}

}  // namespace platform
