// The local store's key file: any bytes in it either give a key whose signatures its own
// public half verifies, or are refused with a reason and the file left exactly as it was (an
// empty file is taken for a key never written, and a new key takes its place).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/support/ScratchFolder.h"
#include "platform/ReceiptSigner.h"
#include "platform/ReceiptVerifier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::ReceiptSigner;
    static const ScratchFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = folder.Write(std::string(ReceiptSigner::kKeyFile), data, size);
    std::string error;
    const std::optional<ReceiptSigner> signer = ReceiptSigner::LoadOrCreate(folder.path(), &error);
    std::ifstream in(file, std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A key file is never replaced, but for an empty one (a kill mid-write of old): a new key.
    if (!bytes.empty() && after != bytes) std::abort();
    if (!signer) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string signature = signer->Sign("{\"orderId\":\"LOCAL.1\"}");
    if (!signature.empty() &&
        !platform::ReceiptVerifier::Verify(signer->PublicKey(), "{\"orderId\":\"LOCAL.1\"}", signature))
        std::abort();
    return 0;
}
