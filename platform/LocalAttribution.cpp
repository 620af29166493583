/*
 * Draws a random device id on the first request and reads the stored one back afterwards; purchase
 * reports are appended to an in-memory list.
 */
#include "platform/LocalAttribution.h"

#include <openssl/rand.h>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace platform {

std::string LocalAttribution::DeviceId() {
    std::string id = engine::Prefs::GetString(kDeviceIdKey);
    // No store to keep it in: anonymous rather than a new id every start.
    if (!id.empty() || !engine::Prefs::IsOpen()) return id;
    unsigned char bytes[16];
    // A failed draw returns an empty id and stores nothing, so the next call tries again.
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    // The form of a version-4 UUID.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    // Keeping the low six bits and setting the top two to binary 10 gives 0x80 to 0xbf, so the
    // fourth group starts with 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 group the 32 digits as 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 15];
    }
    engine::Prefs::SetString(kDeviceIdKey, id);
    return id;
}

void LocalAttribution::ValidateAndSendInAppPurchase(std::string_view, std::string_view signature,
                                                    std::string_view purchaseData, std::string_view revenue,
                                                    std::string_view currency,
                                                    const std::map<std::string, std::string>& parameters) {
    engine::Log::Debug("Attribution: purchase of " + std::string(revenue) + " " + std::string(currency));
    reports_.push_back({std::string(signature), std::string(purchaseData), std::string(revenue), std::string(currency), parameters});
}

}  // namespace platform
