#include "platform/ReceiptSigner.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "platform/ReceiptVerifier.h"

namespace platform {
namespace {
constexpr unsigned kKeyBits = 2048;

std::string PublicKeyText(EVP_PKEY* key) {
    // A null pointer makes i2d_PUBKEY allocate the buffer, which is why it is released below with
    // OPENSSL_free.
    unsigned char* der = nullptr;
    const int size = i2d_PUBKEY(key, &der);
    if (size <= 0) return {};
    std::string text = ReceiptVerifier::EncodeBase64(std::string_view(reinterpret_cast<const char*>(der), static_cast<std::size_t>(size)));
    OPENSSL_free(der);
    return text;
}

std::string OpenSslError(const std::string& what) { return what + " (OpenSSL refused it)"; }

// The key's own consistency check (its primes, exponents and modulus agree), and a modulus of
// the size we make: a shorter one is no key of ours, a far longer one makes every signature slow.
bool KeyIsWhole(EVP_PKEY* key) {
    if (EVP_PKEY_get_bits(key) != static_cast<int>(kKeyBits)) return false;
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(key, nullptr);
    if (!context) return false;
    const bool whole = EVP_PKEY_private_check(context) == 1 && EVP_PKEY_pairwise_check(context) == 1;
    EVP_PKEY_CTX_free(context);
    return whole;
}
}  // namespace

void ReceiptSigner::KeyFree::operator()(evp_pkey_st* key) const { EVP_PKEY_free(key); }

// The public key text is computed from key_, so key_ must be declared before publicKey_ in the
// class.
ReceiptSigner::ReceiptSigner(std::unique_ptr<evp_pkey_st, KeyFree> key)
    : key_(std::move(key)), publicKey_(PublicKeyText(key_.get())) {}
ReceiptSigner::ReceiptSigner(ReceiptSigner&&) noexcept = default;
ReceiptSigner& ReceiptSigner::operator=(ReceiptSigner&&) noexcept = default;
ReceiptSigner::~ReceiptSigner() = default;

ReceiptSigner ReceiptSigner::Generate() {
    return ReceiptSigner(std::unique_ptr<evp_pkey_st, KeyFree>(EVP_RSA_gen(kKeyBits)));
}

std::optional<ReceiptSigner> ReceiptSigner::LoadOrCreate(const std::filesystem::path& folder, std::string* error) {
    const std::filesystem::path file = folder / kKeyFile;
    std::error_code ec;
    // An empty key file is what a kill while writing one left before keys were replaced whole:
    // it holds no key to lose, so a new one takes its place.
    const bool empty = std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec;
    if (empty) {
        engine::Log::Alert("LocalStore: the store key " + file.string() + " was an empty file; making a new key");
    } else if (FILE* in = std::fopen(file.c_str(), "rb")) {
        EVP_PKEY* key = PEM_read_PrivateKey(in, nullptr, nullptr, nullptr);
        std::fclose(in);
        if (!key || EVP_PKEY_base_id(key) != EVP_PKEY_RSA) {
            EVP_PKEY_free(key);
            if (error) *error = OpenSslError(file.string() + " holds no RSA private key");
            return std::nullopt;
        }
        // A key whose parts do not belong together (a damaged file) signs receipts nobody can
        // verify, and such signatures can give the key away: it is refused, not used.
        if (!KeyIsWhole(key)) {
            EVP_PKEY_free(key);
            if (error) *error = OpenSslError(file.string() + " holds a damaged RSA key");
            return std::nullopt;
        }
        return ReceiptSigner(std::unique_ptr<evp_pkey_st, KeyFree>(key));
    }
    std::filesystem::create_directories(folder, ec);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    ReceiptSigner made = Generate();
    if (!made.key_) {
        if (error) *error = OpenSslError("cannot make a store key");
        return std::nullopt;
    }
    std::unique_ptr<BIO, decltype(&BIO_free)> pem(BIO_new(BIO_s_mem()), &BIO_free);
    char* bytes = nullptr;
    long size = 0;
    if (!pem || PEM_write_bio_PrivateKey(pem.get(), made.key_.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
        (size = BIO_get_mem_data(pem.get(), &bytes)) <= 0) {
        if (error) *error = OpenSslError("cannot write the store key " + file.string());
        return std::nullopt;
    }
    // Readable by the player's account only, and whole or not at all.
    std::string why;
    if (!engine::AtomicFile::Write(file, std::string_view(bytes, static_cast<std::size_t>(size)), &why)) {
        if (error) *error = "cannot write the store key: " + why;
        return std::nullopt;
    }
    return made;
}

std::string ReceiptSigner::Sign(std::string_view data) const {
    if (!key_) return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::size_t size = 0;
    // With no padding chosen, RSA signs with PKCS #1 v1.5, here over SHA-256. The call without a
    // buffer only asks for the size, 256 bytes for a 2048-bit key.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
        return {};
    std::string signature(size, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
        return {};
    // The first size is an upper bound; the second call sets the real length.
    signature.resize(size);
    return ReceiptVerifier::EncodeBase64(signature);
}

}  // namespace platform
