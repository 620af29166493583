/*
 * Plays a shop that does nothing by itself. Initialize turns the definitions into products and
 * keeps the listener, and the first Pump after it reports success. InitiatePurchase only notes the
 * product id; nothing completes until the test calls Deliver or Fail, which answer through the
 * kept listener. Both look the product up by id, so they reach the listener only for products that
 * were listed.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Store.h"

// A purchasing service the test drives: it lists every product it is asked for (price from
// `prices`, else 0.99 USD), is initialised at the first pump, and delivers whatever receipt
// the test hands it.
class ScriptedStore final : public platform::Store {
public:
    // Keyed by product id and read during Initialize, so later changes do not reach the products.
    std::map<std::string, double> prices;
    std::vector<std::string> purchasesStarted;
    std::string publicKey;

    std::string_view StoreName() const override { return "ScriptedStore"; }
    std::vector<platform::ProductDefinition> DefaultCatalog() const override { return {}; }
    void Initialize(std::vector<platform::ProductDefinition> definitions, Listener listener) override {
        listener_ = std::move(listener);
        for (platform::ProductDefinition& d : definitions) {
            platform::Product p;
            p.definition = std::move(d);
            p.storeSpecificId = p.definition.id;
            p.availableToPurchase = true;
            const auto price = prices.find(p.storeSpecificId);
            // For the price text, to_string writes six decimals and substr keeps four characters:
            // 0.99 becomes 0.990000, then $0.99.
            p.metadata = {p.storeSpecificId, "", "USD", price != prices.end() ? price->second : 0.99,
                          "$" + std::to_string(price != prices.end() ? price->second : 0.99).substr(0, 4)};
            products_.push_back(std::move(p));
        }
    }
    bool IsInitialized() const override { return initialized_; }
    const std::vector<platform::Product>& Products() const override { return products_; }
    // The pointer leads into products_ and holds until that list changes.
    const platform::Product* WithID(std::string_view id) const override {
        for (const platform::Product& p : products_)
            if (p.definition.id == id) return &p;
        return nullptr;
    }
    void InitiatePurchase(std::string_view productId) override { purchasesStarted.emplace_back(productId); }
    // Reports success at once, with no purchase delivered again.
    void RestoreTransactions(std::function<void(bool)> done) override { done(true); }
    std::string PublicKey() const override { return publicKey; }
    std::string LastStoreSpecificPurchaseErrorCode() const override { return "scripted"; }
    std::string LastPurchaseFailureDescription() const override { return ""; }
    void Pump(float) override {
        if (!initialized_ && listener_.onInitialized) {
            // Set before the call, so the listener already finds the store initialised and a
            // nested Pump does not report twice.
            initialized_ = true;
            listener_.onInitialized();
        }
    }

    // The store reports a completed purchase of `productId` with `receipt`.
    platform::PurchaseProcessingResult Deliver(std::string_view productId, std::string receipt) {
        for (platform::Product& p : products_) {
            if (p.definition.id != productId) continue;
            // The receipt goes in first, because the listener is handed nothing but the product.
            p.receipt = std::move(receipt);
            return listener_.processPurchase(p);
        }
        return platform::PurchaseProcessingResult::Pending;
    }
    void Fail(std::string_view productId) {
        if (const platform::Product* p = WithID(productId)) listener_.onPurchaseFailed(*p, platform::PurchaseFailureReason::UserCancelled);
    }

private:
    Listener listener_;
    std::vector<platform::Product> products_;
    bool initialized_ = false;
};
