#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ReceiptSigner.h"
#include "platform/Store.h"

namespace engine {
class PrefsDatabase;
}

namespace platform {

// The store we ship: sells from a catalogue file with no account and no network. A purchase
// waits for the player to confirm or cancel it (the game shows the dialog from
// AwaitingConfirmation); a confirmed one is delivered with a receipt signed by the local key,
// which is made in the store folder at first use and published by PublicKey(). The store
// folder stands in for the player's account with a real store, outside the game's saved data:
// the key, the non-consumables the player owns (a restore delivers them again, also to a fresh
// installation) and every confirmed purchase the game has not acknowledged yet, which is
// delivered again at every start until it is.
class LocalStore final : public Store {
public:
    struct Settings {
        // {"products": [{"id", "type", "title", "description", "price", "priceText", "currency"}]}
        std::filesystem::path catalogueFile;
        // The store's own folder (key and records); empty: a key and records for this run only.
        std::filesystem::path storeFolder;
        std::string packageName = "com.iconrush.game";
        // Before the store answers its start-up; 0: at the first pump.
        float latencySeconds = 0.0f;
    };

    LocalStore() : LocalStore(Settings{}) {}
    explicit LocalStore(Settings settings);
    ~LocalStore() override;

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
    // The records in the store folder, and their keys: the owned non-consumables' receipts and
    // the confirmed purchases not yet acknowledged (JSON lists of {product, receipt, transaction}).
    static constexpr std::string_view kRecordsFile = "store.db";
    static constexpr std::string_view kOwnedKey = "LocalStore.Owned";
    static constexpr std::string_view kPendingKey = "LocalStore.Pending";

    // The records' database (tests watch its writes); null before Initialize or without a folder.
    engine::PrefsDatabase* Records() { return records_.get(); }

private:
    struct Delivery {
        std::size_t product;
        std::string receipt;
        std::string transactionId;
        // A restore's delivery of something owned: not pending, nothing to acknowledge.
        bool restored = false;
    };

    bool LoadCatalogue(const std::vector<ProductDefinition>& wanted, std::string* why);
    Product* Find(std::string_view id);
    const ReceiptSigner* Signer() const;
    void Deliver(const Delivery& delivery);
    bool OpenRecords(std::string* why);
    // The list under key; an empty list when there is none or it does not read.
    std::string RecordList(std::string_view key) const;
    bool AddPending(const Delivery& delivery);
    // Drops the delivery from the pending list and, for a non-consumable, adds it to the owned.
    bool Acknowledge(const Delivery& delivery);
    void QueueRecorded(std::string_view key, bool restored);

    Settings settings_;
    std::unique_ptr<engine::PrefsDatabase> records_;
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
    // The records of a store without a folder (tests): for this run only.
    std::map<std::string, std::string> memoryRecords_;
};

}  // namespace platform
