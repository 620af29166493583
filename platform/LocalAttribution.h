#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/AttributionService.h"

namespace platform {

// The attribution service we ship: the device id is made once and kept in the preference
// store; purchase reports are kept for this run (and written to the debug log), sent nowhere.
class LocalAttribution final : public AttributionService {
public:
    struct Report {
        std::string signature, purchaseData, revenue, currency;
        std::map<std::string, std::string> parameters;
    };

    std::string DeviceId() override;
    void ValidateAndSendInAppPurchase(std::string_view publicKey, std::string_view signature,
                                      std::string_view purchaseData, std::string_view revenue, std::string_view currency,
                                      const std::map<std::string, std::string>& parameters) override;

    const std::vector<Report>& reports() const { return reports_; }

    static constexpr std::string_view kDeviceIdKey = "AttributionDeviceId";

private:
    std::vector<Report> reports_;
};

}  // namespace platform
