#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The attribution SDK: who the player is across ad networks, and which purchases earned what.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    // The id the ad networks know this device by.
    virtual std::string DeviceId() = 0;
    // Reports a purchase for revenue tracking; the game does not wait for an answer.
    virtual void ValidateAndSendInAppPurchase(std::string_view publicKey, std::string_view signature,
                                              std::string_view purchaseData, std::string_view revenue,
                                              std::string_view currency,
                                              const std::map<std::string, std::string>& parameters) = 0;

    // The installed service; a LocalAttribution when none was installed.
    static AttributionService& Current();
    static void Install(std::unique_ptr<AttributionService> service);
};

}  // namespace platform
