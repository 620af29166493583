#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Kinds of product as the purchasing service defines them.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// A product the game asks the store for; storeIds names its id in particular stores
// ("GooglePlay" → "gold_1"), when it differs there.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::vector<std::pair<std::string, std::string>> storeIds;
};

// What the store says about a product, in the player's own currency.
struct ProductMetadata {
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0.0;
    std::string localizedPriceString;
};

struct Product {
    ProductDefinition definition;
    // The id the store itself knows the product by.
    std::string storeSpecificId;
    bool enabled = true;
    bool availableToPurchase = false;
    ProductMetadata metadata;
    // Of the last purchase delivered (empty before one).
    std::string transactionID;
    std::string receipt;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason { PurchasingUnavailable, ProductUnavailable, UserCancelled, PaymentDeclined, Unknown };
// The game's answer to a delivered purchase: Pending keeps it with the store, which delivers it
// again at the next start.
enum class PurchaseProcessingResult { Complete, Pending };

// The in-app purchasing service. Every callback arrives on the main thread from Pump, never from
// inside the call that caused it.
class Store {
public:
    struct Listener {
        std::function<void()> onInitialized;
        std::function<void(InitializationFailureReason)> onInitializeFailed;
        std::function<PurchaseProcessingResult(const Product&)> processPurchase;
        std::function<void(const Product&, PurchaseFailureReason)> onPurchaseFailed;
    };

    virtual ~Store() = default;

    // "GooglePlay", "AppleAppStore", … the store this build sells through.
    virtual std::string_view StoreName() const = 0;
    // The store's own product catalogue (the products set up on its console).
    virtual std::vector<ProductDefinition> DefaultCatalog() const = 0;
    // Asks for the products; the listener hears onInitialized or onInitializeFailed.
    virtual void Initialize(std::vector<ProductDefinition> products, Listener listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual const std::vector<Product>& Products() const = 0;
    // The product of that definition id (or store-specific id); null when the store has none.
    virtual const Product* WithID(std::string_view id) const = 0;
    // Starts buying a product; the outcome arrives as processPurchase or onPurchaseFailed.
    virtual void InitiatePurchase(std::string_view productId) = 0;
    // Delivers again every non-consumable the player owns, then calls back with the outcome.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
    // The key the store signs its receipts with, as its console publishes it (base64 of the
    // DER public key); empty when it signs none.
    virtual std::string PublicKey() const = 0;
    virtual std::string LastStoreSpecificPurchaseErrorCode() const = 0;
    virtual std::string LastPurchaseFailureDescription() const = 0;

    // Delivers due callbacks; the purchase controller calls it once per frame.
    virtual void Pump(float unscaledSeconds) = 0;

    // The installed store; a LocalStore with no catalogue when none was installed.
    static Store& Current();
    // Replaces the store (the program installs its LocalStore, tests scripted fakes); null goes
    // back to the default.
    static void Install(std::unique_ptr<Store> store);
};

}  // namespace platform
