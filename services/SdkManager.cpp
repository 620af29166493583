/*
 * Fills the registry's three slots: the pointer's type picks the overload, and a kind that does
 * not match that overload's slot leaves everything unchanged.
 */
#include "services/SdkManager.h"

SdkManager& SdkManager::Instance() {
    // A function-local static is built once, even when several threads make the first call
    // together.
    static SdkManager manager;
    return manager;
}

void SdkManager::RegisterService(ServiceType type, IAdsManager* service) {
    if (service && type == ServiceType::ADVERTISEMENT && !AdsManager) AdsManager = service;
}

void SdkManager::RegisterService(ServiceType type, IMoreGamesManager* service) {
    if (service && type == ServiceType::MORE_GAME && !MoreGamesManager) MoreGamesManager = service;
}

void SdkManager::RegisterService(ServiceType type, IBubbleAdManager* service) {
    if (service && type == ServiceType::BUBBLE_ADVERTISEMENT && !BubbleAdManager) BubbleAdManager = service;
}
