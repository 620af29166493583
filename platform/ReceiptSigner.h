#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace platform {

// The local store's signing key (RSA 2048): signs receipt data with SHA-256 (PKCS #1 v1.5), as
// app stores sign theirs. The key lives in a file of its own, never in the code.
class ReceiptSigner {
public:
    // The key in <folder>/local-store-key.pem, made there (readable by the user only) at first
    // use. Nullopt, with *error, when it can neither be read nor made.
    static std::optional<ReceiptSigner> LoadOrCreate(const std::filesystem::path& folder, std::string* error);
    // A fresh key kept in memory only.
    static ReceiptSigner Generate();

    ReceiptSigner(ReceiptSigner&&) noexcept;
    ReceiptSigner& operator=(ReceiptSigner&&) noexcept;
    ~ReceiptSigner();

    // The signature of `data`, base64.
    std::string Sign(std::string_view data) const;
    // The public half, base64 of its DER form (392 characters).
    const std::string& PublicKey() const { return publicKey_; }

    static constexpr std::string_view kKeyFile = "local-store-key.pem";

private:
    struct KeyFree {
        void operator()(evp_pkey_st* key) const;
    };
    explicit ReceiptSigner(std::unique_ptr<evp_pkey_st, KeyFree> key);

    std::unique_ptr<evp_pkey_st, KeyFree> key_;
    std::string publicKey_;
};

}  // namespace platform
