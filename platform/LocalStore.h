#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ReceiptSigner.h"
#include "platform/Store.h"

namespace platform {

// The store we ship: sells from a catalogue file with no account and no network. A purchase
// waits for the player to confirm or cancel it (the game shows the dialog from
// AwaitingConfirmation); a confirmed one is delivered with a receipt signed by the local key,
// which is made in the data folder at first use and published by PublicKey(). Non-consumables
// the player owns are kept in the preference store, so a restore delivers them again.
class LocalStore final : public Store {
public:
    struct Settings {
        // {"products": [{"id", "type", "title", "description", "price", "priceText", "currency"}]}
        std::filesystem::path catalogueFile;
        // Where the signing key lives; empty: a key for this run only.
        std::filesystem::path keyFolder;
        std::string packageName = "com.iconrush.game";
        // Before the store answers its start-up; 0: at the first pump.
        float latencySeconds = 0.0f;
    };

    LocalStore() : LocalStore(Settings{}) {}
    explicit LocalStore(Settings settings);

    std::string_view StoreName() const override { return kStoreName; }
    std::vector<ProductDefinition> DefaultCatalog() const override { return {}; }
    void Initialize(std::vector<ProductDefinition> products, Listener listener) override;
    bool IsInitialized() const override { return initialized_; }
    const std::vector<Product>& Products() const override { return products_; }
    const Product* WithID(std::string_view id) const override;
    void InitiatePurchase(std::string_view productId) override;
    void RestoreTransactions(std::function<void(bool)> done) override;
    std::string PublicKey() const override;
    std::string LastStoreSpecificPurchaseErrorCode() const override { return lastErrorCode_; }
    std::string LastPurchaseFailureDescription() const override { return lastFailure_; }
    void Pump(float unscaledSeconds) override;

    // The purchase waiting for the player's answer; null when none.
    const Product* AwaitingConfirmation() const;
    void Confirm();
    void Cancel();

    // A receipt as this store writes it: {"Store", "TransactionID", "Payload"}, the payload
    // holding the purchase data ("json") and its signature by `signer`.
    static std::string MakeReceipt(const ReceiptSigner& signer, std::string_view packageName, std::string_view productId,
                                   std::string_view orderId, std::string_view purchaseToken, std::int64_t purchaseTime);

    static constexpr std::string_view kStoreName = "LocalStore";
    // Preference key of the owned non-consumables' receipts (a JSON list).
    static constexpr std::string_view kOwnedKey = "LocalStore.Owned";

private:
    struct Delivery {
        std::size_t product;
        std::string receipt;
        std::string transactionId;
    };

    bool LoadCatalogue(const std::vector<ProductDefinition>& wanted, std::string* why);
    Product* Find(std::string_view id);
    const ReceiptSigner* Signer() const;
    void Deliver(const Delivery& delivery);
    void RememberOwned(const Product& product);

    Settings settings_;
    mutable std::optional<ReceiptSigner> signer_;
    mutable bool keyTried_ = false;
    Listener listener_;
    std::vector<Product> products_;
    bool initRequested_ = false;
    bool initialized_ = false;
    std::optional<InitializationFailureReason> initFailure_;
    float wait_ = 0.0f;
    std::optional<std::size_t> awaiting_;
    std::vector<Delivery> due_;
    std::vector<std::pair<std::size_t, PurchaseFailureReason>> failures_;
    std::function<void(bool)> restoreDone_;
    std::string lastErrorCode_, lastFailure_;
    int orders_ = 0;
};

}  // namespace platform
