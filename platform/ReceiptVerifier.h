#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Checks a store's receipt signature against the store's published public key.
class ReceiptVerifier {
public:
    // True only when `signature` (base64) is the RSA SHA-256 signature of `data` by the key
    // `publicKey` (base64 of its DER form). Anything malformed is simply false.
    static bool Verify(std::string_view publicKey, std::string_view data, std::string_view signature);
    // Strict base64 (padding required, no blanks); nullopt when it is not.
    static std::optional<std::string> DecodeBase64(std::string_view text);
    static std::string EncodeBase64(std::string_view bytes);
};

}  // namespace platform
