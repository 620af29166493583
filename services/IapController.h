#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogues/DataElementGift.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/IdPack.h"
#include "framework/MulticastAction.h"
#include "platform/Store.h"

struct DataShopIap;
class PlayerDataManager;

// One store product, as set up on the main scene: the pack of the same index in IdPack order.
struct InAppProduct {
    std::string name;
    std::string productId;
    platform::ProductType productType = platform::ProductType::Consumable;
    std::string iosAppStoreId;
};

// The price a pack button shows: the store's localised price once it is known, else "?".
struct InfoPrice {
    std::string priceDefault = "?";
    std::optional<platform::ProductMetadata> Metadata;

    std::string localizedPrice() const { return Metadata ? Metadata->localizedPriceString : priceDefault; }
};

// Sells the packs through the purchasing service (platform::Store): sets up the products when
// created, keeps the store's prices for the pack buttons, starts purchases and grants a pack's
// contents when the store reports one. Unlike a plain store listener it grants nothing before
// the receipt is checked: its signature against the store's public key, its product, and its
// purchase token, which is granted once ever (kept in the preference store, synced to the
// disk). Every purchase granted is reported to attribution with 70 % of its price.
class IapController : public engine::Component {
public:
    static IapController* Instance() { return instance_.Get(); }

    // The fixed skin and pet of the packs that hold one (a gift's amount counts for gold only).
    static constexpr int kPackSkin = 6;
    static constexpr int kPackPet = 4;

    // The pack catalogue; the shared one when the scene sets none.
    std::shared_ptr<const DataShopIap> data;
    std::vector<InAppProduct> productList;
    std::map<IdPack, InfoPrice> DictInfoPricePack;
    // Number of IdPack values, NONE included.
    int numPack = 0;
    // The last registration wins; only ever raised with true.
    std::function<void(IdPack, bool)> EventPurchaseSuccess;
    // The store's public key for receipts (base64 of its DER form). Empty: the key the
    // installed store publishes (the local store makes its own in the data folder).
    std::string storePublicKey;
    // Receipts name this app.
    std::string packageName = "com.iconrush.game";
    engine::Handle<::PlayerDataManager> playerDataManager;
    bool m_IsGooglePlayStoreSelected = false;
    bool m_IsSamsungAppsStoreSelected = false;
    bool m_PurchaseInProgress = false;

    // Raised for each gift granted, after the player record has it: the screens show what the
    // purchase layer cannot (sound, popup, the lobby's no-ads button).
    MulticastAction<const DataElementGift&> onGiftGranted;

    IapController();

    // The purchasing service's callbacks.
    void OnInitialized();
    void OnInitializeFailed(platform::InitializationFailureReason reason);
    platform::PurchaseProcessingResult ProcessPurchase(const platform::Product& product);
    void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason);

    // Starts buying pack `id` (its index in productList).
    void PurchaseProduct(int id);
    // The productId of product `index`; empty when there is none.
    std::string GetIDPack(int index) const;
    std::optional<platform::ProductMetadata> GetProductMetadata(std::string_view productId) const;
    void GetAllPricePackage();
    void LogProductDefinitions() const;

    void SetItemBuySuccessed(IdPack pack);
    void SetRewardPurchase(const DataElementGift& reward, std::string_view analytic);
    void LogTracking(float price, std::string_view currency, const platform::Product& product);

    // Asks the store for the player's non-consumables again; `told` hears the line for the
    // player ("Purchases restored.", "Nothing new to restore.", or that it failed).
    void RestoreButtonClick(std::function<void(std::string_view)> told = {});
    bool NeedRestoreButton() const;
    void OnTransactionsRestored(bool result);
    void OnDeferred(const platform::Product& product);

    // Why the receipt of `product` must not be granted; empty when it may be (and then
    // *purchaseToken is its token).
    std::string CheckReceipt(const platform::Product& product, std::string* purchaseToken = nullptr) const;
    // Preference key that marks a purchase token as granted.
    static std::string GrantedKey(std::string_view purchaseToken);

    const std::vector<InAppProduct>& ProductList() const { return productList; }
    const DataShopIap* Data() const { return data.get(); }

private:
    void Awake() override;
    // Per frame: the store's due callbacks.
    void Update() override;
    void OnDestroy() override;

    // The key receipts are checked against.
    std::string PublicKey() const;

    inline static engine::Handle<IapController> instance_;
    // Of the deliveries since the last restore began: granted now, and owned already.
    int restoredNew_ = 0;
    int restoredOwned_ = 0;
    std::function<void(std::string_view)> onRestored_;
};
