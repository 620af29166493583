/*
 * Checks receipt signatures with OpenSSL and converts between base64 and raw bytes. Verify decodes
 * both the key and the signature through DecodeBase64, rebuilds the RSA key from its DER bytes and
 * lets EVP check the signature over the data's SHA-256 digest. Bad input at any of these steps
 * ends in false, and no state is kept between calls.
 */
#include "platform/ReceiptVerifier.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace platform {
namespace {
// Far beyond any key or signature we read, so a hostile text cannot make us allocate much.
constexpr std::size_t kMaxBase64 = 16 * 1024;

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

std::optional<std::string> ReceiptVerifier::DecodeBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0 || text.size() > kMaxBase64) return std::nullopt;
    std::size_t padding = 0;
    // EVP_DecodeBlock drops blanks at the ends of its input, so each character is checked here
    // first; a letter after '=' fails too, as in "AB=C".
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            // Only the last one or two characters may be padding.
            if (i + 2 < text.size()) return std::nullopt;
            ++padding;
        } else if (!IsBase64Char(c) || padding > 0) {
            return std::nullopt;
        }
    }
    std::string out(text.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // Padding counts as decoded zero bytes in the result: "QQ==" gives written 3 and padding 2, so
    // one byte, "A", is kept.
    if (written < 0 || static_cast<std::size_t>(written) < padding) return std::nullopt;
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

std::string ReceiptVerifier::EncodeBase64(std::string_view bytes) {
    // The extra byte holds the terminating NUL that EVP_EncodeBlock writes: one input byte needs 4
    // characters and 5 bytes of room. The resize below cuts it off.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return out;
}

bool ReceiptVerifier::Verify(std::string_view publicKey, std::string_view data, std::string_view signature) {
    const std::optional<std::string> der = DecodeBase64(publicKey);
    const std::optional<std::string> sig = DecodeBase64(signature);
    if (!der || !sig) return false;
    const auto* cursor = reinterpret_cast<const unsigned char*>(der->data());
    // d2i_PUBKEY moves cursor past what it parsed, so a cursor short of the end means extra bytes
    // after the key.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())),
                                                            &EVP_PKEY_free);
    // The whole text must be the key, and an RSA one.
    if (!key || cursor != reinterpret_cast<const unsigned char*>(der->data()) + der->size() ||
        EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(sig->data()), sig->size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

}  // namespace platform
