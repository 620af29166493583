// Purchase receipts, the one text a purchase hands the game: any text either reads as a
// receipt or is refused, and a receipt reads the same twice; its signature check never
// accepts what the store's key did not sign (a fixed key here signs nothing it is given).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ReceiptSigner.h"
#include "platform/ReceiptVerifier.h"
#include "services/GooglePurchase.h"

namespace {
const platform::ReceiptSigner& Key() {
    static const platform::ReceiptSigner key = platform::ReceiptSigner::Generate();
    return key;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<GooglePurchase> receipt = GooglePurchase::FromJson(text);
    if (receipt) {
        const std::optional<GooglePurchase> again = GooglePurchase::FromJson(text);
        if (!again || again->PayloadData.json != receipt->PayloadData.json ||
            again->PayloadData.JsonData.purchaseToken != receipt->PayloadData.JsonData.purchaseToken)
            std::abort();
        // Nobody signed this with our key, so no signature in it can pass.
        if (platform::ReceiptVerifier::Verify(Key().PublicKey(), receipt->PayloadData.json, receipt->PayloadData.signature))
            std::abort();
    }
    // The verifier itself on raw parts: key, data and signature split at the first two newlines.
    const std::size_t first = text.find('\n');
    const std::size_t second = first == std::string_view::npos ? first : text.find('\n', first + 1);
    if (second != std::string_view::npos)
        (void)platform::ReceiptVerifier::Verify(text.substr(0, first), text.substr(first + 1, second - first - 1),
                                                text.substr(second + 1));
    (void)platform::ReceiptVerifier::DecodeBase64(text);
    return 0;
}
