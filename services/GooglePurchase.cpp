/*
 * Unpacks a store receipt, which is JSON text nested three deep: the receipt holds Payload as a
 * string, the payload holds json as a string, and json holds the purchase fields. Each FromJson
 * reads one layer and the outer two call the next, so a failure at the innermost level makes the
 * whole result nullopt. The inner texts are kept beside their parsed form because the signature is
 * checked over the json text itself.
 */
#include "services/GooglePurchase.h"

#include <cmath>

#include "engine/content/FieldDocument.h"

namespace {
// A receipt is a few hundred bytes; anything far larger is refused before it is parsed.
constexpr std::size_t kMaxReceipt = 64 * 1024;
}  // namespace

std::optional<JsonData> JsonData::FromJson(std::string_view text) {
    if (text.size() > kMaxReceipt) return std::nullopt;
    JsonData data;
    double purchaseTime = 0.0;
    engine::FieldDocument document("purchase data", text, {.keepUnknown = true});
    const bool read = document.Read([&](const engine::FieldReader& r) {
        READ_FIELDS(r, data, orderId, packageName, productId, purchaseState, purchaseToken);
        // Milliseconds since 1970, whole and within what a double holds exactly.
        r.Get("purchaseTime", purchaseTime, engine::Between(0.0, 9007199254740992.0));
    });
    // A time with a fraction is refused, not rounded: 1700000000000.5 differs from its floor, so
    // the whole purchase data comes back as nullopt.
    if (!read || purchaseTime != std::floor(purchaseTime)) return std::nullopt;
    data.purchaseTime = static_cast<std::int64_t>(purchaseTime);
    return data;
}

std::optional<PayloadData> PayloadData::FromJson(std::string_view text) {
    if (text.size() > kMaxReceipt) return std::nullopt;
    PayloadData payload;
    engine::FieldDocument document("receipt payload", text, {.keepUnknown = true});
    if (!document.Read([&](const engine::FieldReader& r) {
            r.Get("json", payload.json, engine::Empty::Allowed);
            r.Get("signature", payload.signature, engine::Empty::Allowed);
        }))
        return std::nullopt;
    // The leading :: is needed because inside PayloadData the member of the same name hides the
    // type.
    std::optional<::JsonData> data = JsonData::FromJson(payload.json);
    if (!data) return std::nullopt;
    payload.JsonData = std::move(*data);
    return payload;
}

std::optional<GooglePurchase> GooglePurchase::FromJson(std::string_view receipt) {
    if (receipt.size() > kMaxReceipt) return std::nullopt;
    GooglePurchase purchase;
    engine::FieldDocument document("receipt", receipt, {.keepUnknown = true});
    if (!document.Read([&](const engine::FieldReader& r) {
            r.Get("Store", purchase.Store, engine::Empty::Allowed);
            r.Get("TransactionID", purchase.TransactionID, engine::Empty::Allowed);
            r.Get("Payload", purchase.Payload, engine::Empty::Allowed);
        }))
        return std::nullopt;
    std::optional<::PayloadData> payload = PayloadData::FromJson(purchase.Payload);
    if (!payload) return std::nullopt;
    purchase.PayloadData = std::move(*payload);
    return purchase;
}
