/*
 * Runs in-app purchases from the store's product list to the stored gift. Awake registers the
 * products and a listener, Update pumps the store, and the store's callbacks then arrive in
 * ProcessPurchase, OnPurchaseFailed or OnInitialized. A delivered purchase is checked against its
 * signed receipt, its gifts and token are stored in one transaction, and only then are screens,
 * events and attribution told. A pack's number is its position in productList, so that order has
 * to agree with IdPack.
 */
#include "services/IapController.h"

#include <cstdio>

#include "data/GameContent.h"
#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "data/catalogues/Catalogues.h"
#include "data/catalogues/DataShopIap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "framework/GameEvents.h"
#include "platform/AttributionService.h"
#include "platform/ReceiptVerifier.h"
#include "services/AdManager.h"
#include "services/GooglePurchase.h"

namespace {
constexpr int kBannerId = 1;
constexpr std::size_t kMaxTokenLength = 256;
// Share of the price that reaches the studio after the store's cut.
constexpr double kRevenueShare = 0.7;

// The text after the switch is reached only by a value outside the enum.
const char* TypeName(platform::ProductType type) {
    switch (type) {
        case platform::ProductType::Consumable: return "Consumable";
        case platform::ProductType::NonConsumable: return "NonConsumable";
        case platform::ProductType::Subscription: return "Subscription";
    }
    return "?";
}

// A purchase token names a preference key: letters, digits and . _ - only.
bool IsTokenText(std::string_view token) {
    // The length limit also bounds the preference key that GrantedKey builds from the token.
    if (token.empty() || token.size() > kMaxTokenLength) return false;
    for (char c : token) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string RevenueText(double revenue) {
    char text[32];
    // Six significant digits without trailing zeros: 4.99 * 0.7 gives "3.493".
    std::snprintf(text, sizeof text, "%.6g", revenue);
    return text;
}

const char* ReasonName(platform::PurchaseFailureReason reason) {
    switch (reason) {
        case platform::PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case platform::PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case platform::PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case platform::PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case platform::PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

void TellPurchase(IdPack pack, std::string_view result, std::string_view reason) {
    GameEvents::Emit("purchase", {{"pack", ToString(pack)}, {"result", result}, {"reason", reason}});
}

// Enough of a purchase token to find it in the store's records, too little to replay it.
constexpr std::size_t kTokenShown = 8;

// For the log only: a token "abcdefghijkl" is shown as "abcdefgh...", while one of up to eight
// characters appears whole.
std::string ReceiptSummary(const platform::Product& product) {
    const std::optional<GooglePurchase> receipt = GooglePurchase::FromJson(product.receipt);
    if (!receipt) return product.definition.id + ", receipt unreadable";
    const std::string& token = receipt->PayloadData.JsonData.purchaseToken;
    return product.definition.id + ", token " + token.substr(0, kTokenShown) + (token.size() > kTokenShown ? "..." : "");
}

// Serves as a code as well as a message: ProcessPurchase compares CheckReceipt's answer with it to
// recognise a purchase this installation already has.
constexpr std::string_view kGrantedBefore = "the purchase token was granted before";
}  // namespace

// Gives each pack except NONE an empty price entry. GetAllPricePackage fills only entries that
// exist, so a pack left out here would never get a price.
IapController::IapController() {
    numPack = static_cast<int>(EnumTraits<IdPack>::members.size());
    for (const auto& member : EnumTraits<IdPack>::members)
        if (member.value != IdPack::NONE) DictInfoPricePack[member.value] = InfoPrice{};
}

void IapController::Awake() {
    // A second controller leaves before it touches the store, so the first one's listener stays in
    // place.
    if (instance_ && instance_.Get() != this) {
        engine::Engine::Get().Destroy(gameObject());
        return;
    }
    instance_ = this;
    // A catalogue that was set beforehand is kept; the shared one is only the fallback.
    if (!data) {
        const Catalogues* catalogues = GameContent::catalogues();
        if (catalogues) data = catalogues->dataShopIap;
    }
    platform::Store& store = platform::Store::Current();
    std::vector<platform::ProductDefinition> products = store.DefaultCatalog();
    // Added behind the store's own catalogue, each under the same id in both named stores.
    for (const InAppProduct& product : productList)
        products.push_back({product.productId, product.productType,
                            {{"GooglePlay", product.productId}, {"MacAppStore", product.productId}}});
    // Desktop builds sell through neither Google Play nor Samsung's store.
    m_IsGooglePlayStoreSelected = store.StoreName() == "GooglePlay";
    m_IsSamsungAppsStoreSelected = store.StoreName() == "SamsungApps";
    // The callbacks hold a handle instead of a bare pointer, because the store can outlive this
    // controller; each tests it before use.
    engine::Handle<IapController> self(this);
    platform::Store::Listener listener;
    listener.onInitialized = [self] {
        if (self) self->OnInitialized();
    };
    listener.onInitializeFailed = [self](platform::InitializationFailureReason reason) {
        if (self) self->OnInitializeFailed(reason);
    };
    listener.processPurchase = [self](const platform::Product& product) {
        // Without the controller the purchase stays with the store for the next start.
        return self ? self->ProcessPurchase(product) : platform::PurchaseProcessingResult::Pending;
    };
    listener.onPurchaseFailed = [self](const platform::Product& product, platform::PurchaseFailureReason reason) {
        if (self) self->OnPurchaseFailed(product, reason);
    };
    store.Initialize(std::move(products), std::move(listener));
}

void IapController::Update() {
    // Only the registered controller pumps, so a duplicate waiting to be destroyed does not
    // advance the store a second time. The listener's callbacks run inside this call.
    if (instance_.Get() == this) platform::Store::Current().Pump(engine::Time::unscaledDeltaTime);
}

void IapController::OnDestroy() {
    // A duplicate being destroyed must not unregister the first controller.
    if (instance_.Get() == this) instance_.Reset();
}

void IapController::OnInitialized() {
    const platform::Store& store = platform::Store::Current();
    engine::Log::Debug("Available items:");
    for (const platform::Product& p : store.Products()) {
        if (!p.availableToPurchase) continue;
        engine::Log::Debug(p.metadata.localizedTitle + " - " + p.metadata.localizedDescription + " - " +
                           p.metadata.isoCurrencyCode + " - " + RevenueText(p.metadata.localizedPrice) + " - " +
                           p.metadata.localizedPriceString + " - " + p.transactionID + " - " +
                           (p.receipt.empty() ? std::string() : ReceiptSummary(p)));
    }
    // Prices can be read only from here on, since GetProductMetadata answers nothing before the
    // store is initialized.
    GetAllPricePackage();
    LogProductDefinitions();
}

void IapController::OnInitializeFailed(platform::InitializationFailureReason reason) {
    engine::Log::Debug("Billing failed to initialize!");
    switch (reason) {
        case platform::InitializationFailureReason::PurchasingUnavailable: engine::Log::Debug("Billing disabled!"); break;
        case platform::InitializationFailureReason::NoProductsAvailable:
            engine::Log::Debug("No products available for purchase!");
            break;
        case platform::InitializationFailureReason::AppNotKnown:
            engine::Log::Error("Is your App correctly uploaded on the relevant publisher console?");
            break;
    }
}

std::optional<platform::ProductMetadata> IapController::GetProductMetadata(std::string_view productId) const {
    const platform::Store& store = platform::Store::Current();
    if (!store.IsInitialized()) {
        engine::Log::Error("storeController nullll ");
        return std::nullopt;
    }
    const platform::Product* product = store.WithID(productId);
    // A product the store lists but does not sell at present counts as missing, so its price entry
    // stays without metadata.
    if (!product || !product->availableToPurchase) {
        engine::Log::Error("product null");
        return std::nullopt;
    }
    return product->metadata;
}

void IapController::GetAllPricePackage() {
    for (std::size_t k = 0; k < productList.size(); ++k) {
        // The index is the pack: productList[2] fills the entry of the IdPack whose value is 2.
        // Inserting a product in the middle would shift the prices, and the gifts in
        // ProcessPurchase, of all that follow.
        const auto entry = DictInfoPricePack.find(static_cast<IdPack>(k));
        if (entry != DictInfoPricePack.end()) entry->second.Metadata = GetProductMetadata(productList[k].productId);
    }
}

void IapController::LogProductDefinitions() const {
    for (const platform::Product& p : platform::Store::Current().Products()) {
        engine::Log::Debug("id: " + p.definition.id + "\nstore-specific id: " + p.storeSpecificId +
                           "\ntype: " + TypeName(p.definition.type) + "\nenabled: " + (p.enabled ? "enabled" : "disabled") +
                           "\n");
    }
}

std::string IapController::GetIDPack(int index) const {
    // An index outside the list gives an empty id, which PurchaseProduct treats as no product.
    if (index < 0 || static_cast<std::size_t>(index) >= productList.size()) return {};
    return productList[static_cast<std::size_t>(index)].productId;
}

void IapController::PurchaseProduct(int id) {
    // One purchase at a time. The flag is released by ProcessPurchase or OnPurchaseFailed.
    if (m_PurchaseInProgress) {
        engine::Log::Debug("Please wait, purchase in progress");
        return;
    }
    platform::Store& store = platform::Store::Current();
    if (!store.IsInitialized()) {
        engine::Log::Error("Purchasing is not initialized");
        return;
    }
    const std::string productId = GetIDPack(id);
    const platform::Product* product = productId.empty() ? nullptr : store.WithID(productId);
    if (!product || !product->availableToPurchase) {
        engine::Log::Error("No product has id " + productId);
        return;
    }
    // Set only after every early return, so a rejected request does not block the next one, and
    // before the store is asked, so it is in place when the outcome arrives.
    m_PurchaseInProgress = true;
    store.InitiatePurchase(productId);
}

// The key marks a token as used by merely existing: CheckReceipt asks for its presence and does
// not read the value.
std::string IapController::GrantedKey(std::string_view purchaseToken) {
    return "IapGranted_" + std::string(purchaseToken);
}

// A key set on this controller takes precedence over the store's.
std::string IapController::PublicKey() const {
    return storePublicKey.empty() ? platform::Store::Current().PublicKey() : storePublicKey;
}

// Answers an empty text when the purchase may be granted, otherwise the reason for refusing it.
// The token is handed out only on acceptance, and nothing is stored here.
std::string IapController::CheckReceipt(const platform::Product& product, std::string* purchaseToken) const {
    const std::optional<GooglePurchase> receipt = GooglePurchase::FromJson(product.receipt);
    if (!receipt) return "the receipt does not read";
    const std::string key = PublicKey();
    if (key.empty()) return "no public key to check the receipt against";
    // Checked before the fields are compared, because until the signature matches they prove
    // nothing about the purchase.
    if (!platform::ReceiptVerifier::Verify(key, receipt->PayloadData.json, receipt->PayloadData.signature))
        return "the receipt's signature does not match the store's key";
    const JsonData& purchase = receipt->PayloadData.JsonData;
    if (purchase.packageName != packageName) return "the receipt is for another app";
    // Compared with the store's own id, since that is the one a receipt names; the definition id
    // may differ.
    if (purchase.productId != product.storeSpecificId) return "the receipt is for another product";
    if (purchase.purchaseState != 0) return "the purchase is not completed";
    // Must come before the lookup below, which makes the token part of a preference key.
    if (!IsTokenText(purchase.purchaseToken)) return "the receipt has no usable purchase token";
    // The last check, so this answer means that the receipt was otherwise in order; the restore
    // count of owned purchases relies on that.
    if (engine::Prefs::HasKey(GrantedKey(purchase.purchaseToken))) return std::string(kGrantedBefore);
    if (purchaseToken) *purchaseToken = purchase.purchaseToken;
    return {};
}

platform::PurchaseProcessingResult IapController::ProcessPurchase(const platform::Product& product) {
    engine::Log::Debug("Purchase OK: " + product.definition.id);
    // Never the whole receipt: its token and signature would let anyone with the log replay it.
    engine::Log::Debug("Receipt: " + ReceiptSummary(product));
    // Released before any check, so that a refused or unstored purchase does not block the next
    // one either.
    m_PurchaseInProgress = false;
    // Stays -1 for a product outside productList, such as one known only from the store's
    // catalogue. The tests for k >= 0 below then skip the gifts and the success callback.
    int k = -1;
    for (std::size_t i = 0; i < productList.size(); ++i) {
        if (productList[i].productId == product.storeSpecificId) {
            k = static_cast<int>(i);
            break;
        }
    }
    const IdPack pack = static_cast<IdPack>(k);
    std::string token;
    const std::string refused = CheckReceipt(product, &token);
    if (!refused.empty()) {
        // Nothing is granted or reported; answered complete so the store stops offering it. A
        // token granted before is the store delivering again what the last run had stored
        // before it could answer, or a restore of what this installation has.
        if (refused == kGrantedBefore) ++restoredOwned_;
        engine::Log::Warning("IapController: refused a purchase of " + product.definition.id + ": " + refused);
        TellPurchase(pack, "refused", refused);
        return platform::PurchaseProcessingResult::Complete;
    }
    // Every gift and the token in one transaction, synced to the disk: a kill or a failed write
    // leaves either all of them or none, and the store delivers an unanswered purchase again.
    if (!engine::Prefs::Begin()) {
        TellPurchase(pack, "failed", "the purchase could not be stored; the store keeps it for the next start");
        return platform::PurchaseProcessingResult::Pending;
    }
    // Has to run between Begin and Commit: the gifts are written to the preferences, and what the
    // screens show is queued with AfterCommit.
    if (k >= 0) SetItemBuySuccessed(pack);
    // Stored together with the gifts, so that the same purchase delivered again is refused by
    // CheckReceipt instead of granted twice.
    engine::Prefs::SetInt(GrantedKey(token), 1);
    if (!engine::Prefs::Commit(true)) {
        TellPurchase(pack, "failed", "the purchase could not be stored; the store keeps it for the next start");
        // The token was not stored either, so the next delivery passes CheckReceipt and gets a
        // full new attempt.
        return platform::PurchaseProcessingResult::Pending;
    }
    // Counted after the commit, so a restore reports only purchases that were really stored.
    ++restoredNew_;
    if (k >= 0) {
        TellPurchase(pack, "granted", "");
        if (EventPurchaseSuccess) EventPurchaseSuccess(pack, true);
    }
    // Reports the share, not the price: 10.00 is sent as 7. Refused and unstored purchases
    // returned earlier and are never tracked.
    LogTracking(static_cast<float>(product.metadata.localizedPrice * kRevenueShare), product.metadata.isoCurrencyCode, product);
    return platform::PurchaseProcessingResult::Complete;
}

void IapController::OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) {
    const platform::Store& store = platform::Store::Current();
    engine::Log::Debug("Purchase failed: " + product.definition.id);
    engine::Log::Debug(ReasonName(reason));
    engine::Log::Debug("Store specific error code: " + store.LastStoreSpecificPurchaseErrorCode());
    const std::string message = store.LastPurchaseFailureDescription();
    if (!message.empty()) engine::Log::Debug("Purchase failure description message: " + message);
    // Without this, PurchaseProduct would turn down every later attempt after one failure.
    m_PurchaseInProgress = false;
}

void IapController::SetItemBuySuccessed(IdPack pack) {
    engine::Log::Debug("buy Success iap");
    if (!data) return;
    const auto entry = data->dictInfoPackage.find(pack);
    if (entry == data->dictInfoPackage.end()) return;
    // Each gift of the pack is applied in turn, inside the transaction ProcessPurchase has opened.
    for (const DataElementGift& gift : entry->second.listRewardPack) SetRewardPurchase(gift, "iap");
}

void IapController::SetRewardPurchase(const DataElementGift& reward, std::string_view) {
    ::PlayerDataManager* player = playerDataManager.Get();
    if (!player) {
        engine::Log::Error("IapController: no PlayerDataManager is set; the gift is not stored");
        return;
    }
    switch (reward.type) {
        case TypeGift::GOLD: Profile(*player).AddGold(reward.amount, "iap"); break;
        case TypeGift::REMOVE_ADS:
            player->SetNoAds();
            // The banner goes only once the purchase is stored; after a failed commit it would
            // otherwise be gone without the player owning the pack.
            engine::Prefs::AfterCommit([] {
                if (AdManager* ads = AdManager::Instance()) ads->HideBanner(kBannerId);
            });
            break;
        case TypeGift::SKIN: player->SetUnlockSkin(TypeEquipment::SKIN, IapController::kPackSkin); break;
        case TypeGift::PET: player->SetUnlockSkin(TypeEquipment::PET, IapController::kPackPet); break;
        case TypeGift::MINI_CEW:
        case TypeGift::X5_GOLD:
        case TypeGift::HAT: return;
    }
    // What the screens show follows the commit: nothing for a purchase that was not stored.
    engine::Prefs::AfterCommit([self = engine::Handle<IapController>(this), reward] {
        if (self) self->onGiftGranted.Invoke(reward);
    });
}

void IapController::LogTracking(float price, std::string_view currency, const platform::Product& product) {
    const std::string revenue = RevenueText(price);
    const std::map<std::string, std::string> parameters = {
        {"af_content_id", product.definition.id}, {"af_revenue", revenue}, {"af_currency", std::string(currency)}};
    const std::optional<GooglePurchase> receipt = GooglePurchase::FromJson(product.receipt);
    // Attribution needs the signature and the signed text, so without a readable receipt neither
    // the report nor the event is sent.
    if (!receipt) return;
    // The purchase data goes out as the text the store signed, not rebuilt from its fields,
    // because the signature fits only that exact text.
    platform::AttributionService::Current().ValidateAndSendInAppPurchase(
        PublicKey(), receipt->PayloadData.signature, receipt->PayloadData.json, revenue, currency, parameters);
    GameEvents::Emit("purchase_tracked", {{"product", product.definition.id}, {"revenue", revenue}, {"currency", currency}});
}

void IapController::RestoreButtonClick(std::function<void(std::string_view)> told) {
    // Reset before the store is asked: the restored purchases come through ProcessPurchase, which
    // counts them up until OnTransactionsRestored reads the totals.
    restoredNew_ = restoredOwned_ = 0;
    // A second request before the first has finished replaces its callback.
    onRestored_ = std::move(told);
    engine::Handle<IapController> self(this);
    platform::Store::Current().RestoreTransactions([self](bool result) {
        if (self) self->OnTransactionsRestored(result);
    });
}

bool IapController::NeedRestoreButton() const { return m_IsSamsungAppsStoreSelected; }

void IapController::OnTransactionsRestored(bool result) {
    engine::Log::Debug(std::string("Transactions restored.") + (result ? "True" : "False"));
    // Purchases this installation already has are no failure: there was nothing new to give.
    const char* outcome = !result ? "failed" : restoredNew_ > 0 ? "restored" : "nothing_new";
    GameEvents::Emit("restore", {{"result", outcome}, {"restored", restoredNew_}, {"owned", restoredOwned_}});
    const std::string_view message = !result              ? "Could not restore.\nTry again later."
                                     : restoredNew_ > 0 ? "Purchases restored."
                                                        : "Nothing new to restore.";
    // Taken out and cleared before the call, so that a callback which starts another restore does
    // not have its new registration wiped.
    auto told = std::move(onRestored_);
    onRestored_ = nullptr;
    if (told) told(message);
}

void IapController::OnDeferred(const platform::Product& product) {
    engine::Log::Debug("Purchase deferred: " + product.definition.id);
}
