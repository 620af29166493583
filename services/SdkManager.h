#pragma once
#include "services/ServiceType.h"

class IAdsManager;
class IBubbleAdManager;
class IMoreGamesManager;

// The registry of outside-service facades: one slot per kind, the first registration winning.
// It does not own what it holds; a facade clears its own slot when it goes.
class SdkManager {
public:
    // Made at first use.
    static SdkManager& Instance();

    IAdsManager* AdsManager = nullptr;
    IMoreGamesManager* MoreGamesManager = nullptr;
    IBubbleAdManager* BubbleAdManager = nullptr;

    // Null is ignored; ADVERTISEMENT, MORE_GAME and BUBBLE_ADVERTISEMENT fill their slot only
    // while it is empty (the matching interface is required); other kinds are ignored.
    void RegisterService(ServiceType type, IAdsManager* service);
    void RegisterService(ServiceType type, IMoreGamesManager* service);
    void RegisterService(ServiceType type, IBubbleAdManager* service);
};
