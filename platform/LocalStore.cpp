/*
 * Plays the part of an app store on the player's own machine: it reads a catalogue file, signs
 * receipts with a local key and hands purchases to the game's listener. Initialize,
 * InitiatePurchase, Confirm and Cancel only note what happened; Pump makes the listener's
 * callbacks, so it must be called regularly. A confirmed purchase is written to the pending list
 * before it is queued in due_, and leaves that list once processPurchase answers Complete. The
 * queues name products by their index in products_, so its order must hold while anything is
 * queued.
 */
#include "platform/LocalStore.h"

#include <openssl/rand.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefsDatabase.h"

namespace platform {
namespace {
using Json = nlohmann::json;

// The match is exact, capitals included. Any other name gives nullopt, and LoadCatalogue then
// leaves the product unavailable.
std::optional<ProductType> TypeNamed(const std::string& name) {
    if (name == "Consumable") return ProductType::Consumable;
    if (name == "NonConsumable") return ProductType::NonConsumable;
    if (name == "Subscription") return ProductType::Subscription;
    return std::nullopt;
}

// Gives 48 hex digits for 24 random bytes, or an empty string when the generator fails; Confirm
// takes the empty one as a reason to refuse the sale.
std::string RandomToken() {
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        // High half first: the byte 0x3f becomes "3", then "f".
        token += kHex[b >> 4];
        token += kHex[b & 15];
    }
    return token;
}

std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
// A text member of a stored object, or `otherwise` when it is missing or no text: the
// library's value() would throw on a member of another type.
std::string Text(const Json& object, const char* key, const char* otherwise) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string(otherwise);
}

// A record list of the store's folder; null when it does not read (nested too deep, or not
// JSON: QueueRecorded says so).
Json ReadRecords(const std::string& text) {
    Json list;
    std::string error;
    if (!engine::JsonReader::Parse(text, list, error)) return Json();
    return list;
}
}  // namespace

LocalStore::LocalStore(Settings settings) : settings_(std::move(settings)) {}
LocalStore::~LocalStore() = default;

// Without a store folder records_ stays null and the lists live in memoryRecords_, so they last
// only as long as this object. That counts as success.
bool LocalStore::OpenRecords(std::string* why) {
    if (settings_.storeFolder.empty()) return true;
    records_ = std::make_unique<engine::PrefsDatabase>();
    records_->SetFileName(kRecordsFile);
    if (records_->Open(settings_.storeFolder, why)) return true;
    records_.reset();
    return false;
}

// A list never written reads as "[]", so a first run looks like an empty record and not like a
// damaged one.
std::string LocalStore::RecordList(std::string_view key) const {
    if (records_) return records_->GetString(key, "[]");
    const auto found = memoryRecords_.find(std::string(key));
    return found != memoryRecords_.end() ? found->second : "[]";
}

// False means the purchase is not on record, and Confirm then reports a failure instead of
// queueing it.
bool LocalStore::AddPending(const Delivery& delivery) {
    Json pending = ReadRecords(RecordList(kPendingKey));
    if (!pending.is_array()) pending = Json::array();
    // The product is stored by its id, not its index, since the order of products_ may differ in
    // the next run.
    pending.push_back({{"product", products_[delivery.product].definition.id},
                       {"receipt", delivery.receipt},
                       {"transaction", delivery.transactionId}});
    if (!records_) {
        memoryRecords_[std::string(kPendingKey)] = pending.dump();
        return true;
    }
    // On the disk before the purchase is reported: a kill from here on still delivers it.
    if (!records_->Begin()) return false;
    if (!records_->SetString(kPendingKey, pending.dump())) {
        records_->Rollback();
        return false;
    }
    return records_->Commit(true);
}

// Takes the delivery out of the pending list and, unless it is a consumable, enters it in the
// owned list that RestoreTransactions reads.
bool LocalStore::Acknowledge(const Delivery& delivery) {
    Json pending = ReadRecords(RecordList(kPendingKey));
    if (!pending.is_array()) pending = Json::array();
    Json left = Json::array();
    for (const Json& entry : pending)
        if (!entry.is_object() || Text(entry, "transaction", "") != delivery.transactionId) left.push_back(entry);
    Json owned = ReadRecords(RecordList(kOwnedKey));
    if (!owned.is_array()) owned = Json::array();
    const Product& product = products_[delivery.product];
    bool known = false;
    // A receipt already listed is not added again, so a repeated acknowledgement leaves one owned
    // entry.
    for (const Json& entry : owned) known = known || (entry.is_object() && Text(entry, "receipt", "") == delivery.receipt);
    // Subscriptions are entered here as well as non-consumables.
    if (!known && product.definition.type != ProductType::Consumable)
        owned.push_back({{"product", product.definition.id}, {"receipt", delivery.receipt}, {"transaction", delivery.transactionId}});
    if (!records_) {
        memoryRecords_[std::string(kPendingKey)] = left.dump();
        memoryRecords_[std::string(kOwnedKey)] = owned.dump();
        return true;
    }
    // Both lists in one commit: a purchase is never both forgotten and unowned.
    if (!records_->Begin()) return false;
    records_->SetString(kPendingKey, left.dump());
    records_->SetString(kOwnedKey, owned.dump());
    return records_->Commit(true);
}

// Turns the entries of a stored list into deliveries for the next pass through due_. The list
// itself is left as it is: pending entries go only through Acknowledge.
void LocalStore::QueueRecorded(std::string_view key, bool restored) {
    const Json list = ReadRecords(RecordList(key));
    if (!list.is_array()) {
        engine::Log::Alert("LocalStore: the store's record " + std::string(key) + " does not read");
        return;
    }
    for (const Json& entry : list) {
        // One bad entry is passed over and the rest still go out. An entry whose product is not
        // among the wanted ones is skipped below in the same way, and stays on record for a run
        // that knows it.
        if (!entry.is_object() || !entry.value("receipt", Json()).is_string()) continue;
        Product* product = Find(Text(entry, "product", ""));
        if (product)
            due_.push_back({static_cast<std::size_t>(product - products_.data()), entry["receipt"].get<std::string>(),
                            Text(entry, "transaction", ""), restored});
    }
}

// The receipt is JSON within JSON within JSON: the purchase data is a string inside the payload,
// and the payload a string inside the receipt. The signature covers the exact text under "json",
// so a reader has to check that string as it stands; writing the parsed data out again could
// change its bytes.
std::string LocalStore::MakeReceipt(const ReceiptSigner& signer, std::string_view packageName, std::string_view productId,
                                    std::string_view orderId, std::string_view purchaseToken, std::int64_t purchaseTime) {
    const Json data = {{"orderId", orderId},           {"packageName", packageName}, {"productId", productId},
                       {"purchaseTime", purchaseTime}, {"purchaseState", 0},         {"purchaseToken", purchaseToken}};
    const std::string json = data.dump();
    const Json payload = {{"json", json}, {"signature", signer.Sign(json)}};
    const Json receipt = {{"Store", kStoreName}, {"TransactionID", orderId}, {"Payload", payload.dump()}};
    return receipt.dump();
}

// Adds one product for each wanted definition, in the order given, even when the catalogue lacks
// it; such a product just stays unavailable. False is kept for a file that cannot be opened or has
// no "products" array.
bool LocalStore::LoadCatalogue(const std::vector<ProductDefinition>& wanted, std::string* why) {
    std::ifstream in(settings_.catalogueFile, std::ios::binary);
    if (!in) {
        *why = "no catalogue at " + settings_.catalogueFile.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json document;
    std::string error;
    if (!engine::JsonReader::Parse(text.str(), document, error) || !document.is_object() || !document.contains("products") ||
        !document["products"].is_array()) {
        *why = settings_.catalogueFile.string() + " is not a product catalogue";
        return false;
    }
    for (const ProductDefinition& definition : wanted) {
        Product product;
        product.definition = definition;
        product.storeSpecificId = definition.id;
        // The definition's own id serves unless storeIds has one for this store.
        for (const auto& [store, id] : definition.storeIds)
            if (store == kStoreName) product.storeSpecificId = id;
        for (const Json& entry : document["products"]) {
            if (!entry.is_object() || Text(entry, "id", "") != product.storeSpecificId) continue;
            const std::optional<ProductType> type = TypeNamed(Text(entry, "type", ""));
            // Price is tested here because the get<double> below would throw on a missing price or
            // a text. A mismatch ends the search, so a later entry with the same id is not tried.
            if (!type || *type != definition.type || !entry.value("price", Json()).is_number()) {
                engine::Log::Warning("LocalStore: the catalogue's " + product.storeSpecificId + " does not match its definition");
                break;
            }
            product.metadata.localizedTitle = Text(entry, "title", "");
            product.metadata.localizedDescription = Text(entry, "description", "");
            product.metadata.isoCurrencyCode = Text(entry, "currency", "USD");
            product.metadata.localizedPrice = entry["price"].get<double>();
            product.metadata.localizedPriceString = Text(entry, "priceText", "");
            product.availableToPurchase = true;
            break;
        }
        products_.push_back(std::move(product));
    }
    return true;
}

// Makes no callback itself: a failure is kept in initFailure_ for Pump to report. Further calls
// are ignored, except that after a reported failure Pump clears initRequested_ and the game may
// try again.
void LocalStore::Initialize(std::vector<ProductDefinition> products, Listener listener) {
    if (initRequested_) return;
    initRequested_ = true;
    listener_ = std::move(listener);
    products_.clear();
    wait_ = settings_.latencySeconds;
    std::string why;
    if (!OpenRecords(&why)) {
        // Without its records the store could lose a purchase: it sells nothing.
        engine::Log::Alert("LocalStore: " + why);
        initFailure_ = InitializationFailureReason::PurchasingUnavailable;
        return;
    }
    if (!LoadCatalogue(products, &why)) {
        engine::Log::Warning("LocalStore: " + why);
        initFailure_ = InitializationFailureReason::PurchasingUnavailable;
        return;
    }
    // One product that can be sold is enough. An empty wish list ends as NoProductsAvailable too.
    bool any = false;
    for (const Product& product : products_) any = any || product.availableToPurchase;
    if (!any) initFailure_ = InitializationFailureReason::NoProductsAvailable;
}

// Null when no key could be had. Without a store folder the key is made for this object alone and
// is gone with it.
const ReceiptSigner* LocalStore::Signer() const {
    // Made at the first need, not at start: a key takes a while to make.
    if (!signer_ && !keyTried_) {
        // Set before the attempt, so a failure stays: later calls answer null at once, without a
        // second try or a second alert.
        keyTried_ = true;
        std::string why;
        if (settings_.storeFolder.empty()) signer_ = ReceiptSigner::Generate();
        else signer_ = ReceiptSigner::LoadOrCreate(settings_.storeFolder, &why);
        // Every purchase fails without it: said whatever the log switch says.
        if (!signer_) engine::Log::Alert("LocalStore: " + why);
    }
    return signer_ ? &*signer_ : nullptr;
}

// May make the key, so the first call can be slow; empty when there is none.
std::string LocalStore::PublicKey() const {
    const ReceiptSigner* signer = Signer();
    return signer ? signer->PublicKey() : std::string();
}

// Accepts the game's id or the store's own. The pointer goes into products_ and holds until that
// vector changes.
Product* LocalStore::Find(std::string_view id) {
    for (Product& product : products_)
        if (product.definition.id == id || product.storeSpecificId == id) return &product;
    return nullptr;
}

// The cast only shares the lookup; Find changes nothing.
const Product* LocalStore::WithID(std::string_view id) const { return const_cast<LocalStore*>(this)->Find(id); }

// Sells nothing yet: it marks the product as awaiting the player's answer, which Confirm or Cancel
// gives. One purchase can wait at a time.
void LocalStore::InitiatePurchase(std::string_view productId) {
    Product* product = Find(productId);
    if (!initialized_ || !product || !product->availableToPurchase || awaiting_) {
        // The first cause that applies is named. A known product the catalogue could not supply
        // also gets "unknown_product".
        lastErrorCode_ = !initialized_ ? "not_initialized" : awaiting_ ? "purchase_pending" : "unknown_product";
        lastFailure_ = "The store cannot sell " + std::string(productId) + " now";
        // An id that matches no product has no index to queue, so onPurchaseFailed is not called
        // for it; the error code and text above are the only sign.
        if (product) failures_.push_back({static_cast<std::size_t>(product - products_.data()),
                                          initialized_ ? PurchaseFailureReason::ProductUnavailable
                                                       : PurchaseFailureReason::PurchasingUnavailable});
        return;
    }
    awaiting_ = static_cast<std::size_t>(product - products_.data());
}

const Product* LocalStore::AwaitingConfirmation() const { return awaiting_ ? &products_[*awaiting_] : nullptr; }

// Works in a fixed order: key and token, signed receipt, pending record, then the queue. A failure
// at any step queues a purchase failure and delivers nothing.
void LocalStore::Confirm() {
    if (!awaiting_) return;
    const std::size_t index = *awaiting_;
    // Cleared first, so whichever way this ends the store can take another purchase.
    awaiting_.reset();
    const ReceiptSigner* signer = Signer();
    const std::string token = RandomToken();
    if (!signer || token.empty()) {
        lastErrorCode_ = signer ? "no_randomness" : "no_key";
        lastFailure_ = "The store could not sign a receipt";
        failures_.push_back({index, PurchaseFailureReason::Unknown});
        return;
    }
    // Reads like LOCAL.1700000000123.9c04e1ab: the time in milliseconds, then eight digits of the
    // token to tell apart orders of the same millisecond. It is also the transaction id by which
    // Acknowledge finds the pending entry.
    const std::string orderId = "LOCAL." + std::to_string(NowMilliseconds()) + "." + token.substr(0, 8);
    Delivery delivery{index,
                      MakeReceipt(*signer, settings_.packageName, products_[index].storeSpecificId, orderId, token,
                                  NowMilliseconds()),
                      orderId};
    if (!AddPending(delivery)) {
        lastErrorCode_ = "cannot_record";
        lastFailure_ = "The store could not record the purchase; nothing was charged";
        failures_.push_back({index, PurchaseFailureReason::Unknown});
        return;
    }
    due_.push_back(std::move(delivery));
}

void LocalStore::Cancel() {
    if (!awaiting_) return;
    lastErrorCode_ = "user_cancelled";
    lastFailure_ = "The player cancelled the purchase";
    // Queued before the reset, which would empty the index read here.
    failures_.push_back({*awaiting_, PurchaseFailureReason::UserCancelled});
    awaiting_.reset();
}

// Before initialization the answer is false, at once. Otherwise the owned purchases are queued,
// and Pump calls back with true.
void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
    if (!initialized_) {
        if (done) done(false);
        return;
    }
    // Non-consumables only: consumables are spent, never restored.
    QueueRecorded(kOwnedKey, true);
    // A missing callback becomes an empty one, so a set restoreDone_ marks a restore under way.
    restoreDone_ = done ? std::move(done) : [](bool) {};
}

void LocalStore::Deliver(const Delivery& delivery) {
    Product& product = products_[delivery.product];
    // Filled in before the call, so the listener finds the receipt and transaction on the product
    // it is given.
    product.receipt = delivery.receipt;
    product.transactionID = delivery.transactionId;
    const PurchaseProcessingResult result =
        listener_.processPurchase ? listener_.processPurchase(product) : PurchaseProcessingResult::Pending;
    // Left pending, it stays in the records and is delivered again after the next start, as
    // real stores do.
    if (result != PurchaseProcessingResult::Complete || delivery.restored) return;
    // Only a new purchase the game completed gets here; a restored one is already on the owned
    // list. If the record fails, the game sees the same transaction again in a later run and has
    // to cope with that.
    if (!Acknowledge(delivery))
        engine::Log::Alert("LocalStore: could not record the acknowledgement of " + delivery.transactionId +
                           "; it is delivered again at the next start");
}

void LocalStore::Pump(float unscaledSeconds) {
    // A known failure skips the wait. With a latency of 0.5 s and frames of 0.2 s, wait_ goes 0.3,
    // 0.1, -0.1, and the third call initializes.
    if (initRequested_ && !initialized_ && !initFailure_.has_value() && wait_ > 0.0f) {
        wait_ -= unscaledSeconds;
        if (wait_ > 0.0f) return;
    }
    if (initRequested_ && !initialized_) {
        if (initFailure_) {
            // Copied and cleared before the callback, so the game may call Initialize again from
            // inside it.
            const InitializationFailureReason reason = *initFailure_;
            initRequested_ = false;  // reported once
            initFailure_.reset();
            if (listener_.onInitializeFailed) listener_.onInitializeFailed(reason);
            return;
        }
        // Set before the callback, so the game can start a purchase from onInitialized.
        initialized_ = true;
        if (listener_.onInitialized) listener_.onInitialized();
        // What the last runs confirmed and the game never acknowledged.
        QueueRecorded(kPendingKey, false);
    }
    // Callbacks may start new purchases: work on what was due when this pump began.
    std::vector<std::pair<std::size_t, PurchaseFailureReason>> failures;
    // A failure added by a callback lands in the emptied failures_ and waits for the next pump;
    // the loop's own list does not change under it.
    failures.swap(failures_);
    for (const auto& [index, reason] : failures)
        if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(products_[index], reason);
    // A restore with nothing owned must still go on, to reach its callback.
    if (due_.empty() && !restoreDone_) return;
    // Fixes how far this pump goes. With two due and a callback adding a third, the first two are
    // delivered and erased, and the third is at the front next time.
    const std::size_t count = due_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Delivery delivery = due_[i];  // a callback may add to the list
        Deliver(delivery);
    }
    due_.erase(due_.begin(), due_.begin() + static_cast<std::ptrdiff_t>(count));
    if (restoreDone_) {
        // Moved out and cleared before the call, so a restore started inside the callback keeps
        // its own callback.
        auto done = std::move(restoreDone_);
        restoreDone_ = nullptr;
        done(true);
    }
}

}  // namespace platform
