#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The purchase data a store signs: which product, when, and the token that names this one
// purchase for ever.
struct JsonData {
    std::string orderId;
    std::string packageName;
    std::string productId;
    std::int64_t purchaseTime = 0;
    int purchaseState = 0;
    std::string purchaseToken;

    static std::optional<JsonData> FromJson(std::string_view text);
};

// The receipt's payload: the signed purchase data as text ("json"), its signature, and that
// text read.
struct PayloadData {
    ::JsonData JsonData;
    std::string signature;
    std::string json;

    static std::optional<PayloadData> FromJson(std::string_view text);
};

// A receipt as the purchasing service reports it: {"Store", "TransactionID", "Payload"}, the
// payload a JSON text of its own. Every reader refuses anything else (nullopt).
struct GooglePurchase {
    ::PayloadData PayloadData;
    std::string Store;
    std::string TransactionID;
    std::string Payload;

    static std::optional<GooglePurchase> FromJson(std::string_view receipt);
};
