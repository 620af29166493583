/*
 * Fills one pack's amount and price from the IAP controller and sends its purchase. Init also
 * locks a no-ads button once the player data says ads are already off. A tap sets a callback on
 * the shared controller and then requests the purchase, and the answer comes back through
 * OnPurchaseSucess.
 */
#include "ui/ElementPackIap.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "data/catalogues/DataShopIap.h"
#include "services/IapController.h"
#include "ui/UiHelper.h"

namespace {
bool IsNoAdsPack(IdPack pack) { return pack == IdPack::NO_ADS_PREMIUM || pack == IdPack::NO_ADS_BASIC; }

const InfoPackage* FindPack(const IapController* iap, IdPack id) {
    const DataShopIap* catalogue = iap ? iap->Data() : nullptr;
    if (!catalogue) return nullptr;
    const auto pack = catalogue->dictInfoPackage.find(id);
    return pack != catalogue->dictInfoPackage.end() ? &pack->second : nullptr;
}

// Without a controller or a price entry for the pack, the text of a default InfoPrice is used.
std::string PriceText(const IapController* iap, IdPack id) {
    if (!iap) return InfoPrice{}.localizedPrice();
    const auto info = iap->DictInfoPricePack.find(id);
    return info != iap->DictInfoPricePack.end() ? info->second.localizedPrice() : InfoPrice{}.localizedPrice();
}
}  // namespace

void ElementPackIap::Awake() { UiHelper::Hook(btnBuy, [this] { OnClickBtnBuy(); }); }

void ElementPackIap::Init() {
    const IapController* iap = IapController::Instance();
    if (IsNoAdsPack(id)) {
        const PlayerDataManager* data = UiHelper::Data();
        if (engine::Button* buy = btnBuy.Get()) buy->interactable = !(data && data->IsNoAds());
    } else if (engine::Text* amount = txtAmount.Get()) {
        const InfoPackage* pack = FindPack(iap, id);
        if (pack && !pack->listRewardPack.empty()) amount->text = "+" + std::to_string(pack->listRewardPack.front().amount);
    }
    if (engine::Text* price = txtPrice.Get()) price->text = PriceText(iap, id);
}

void ElementPackIap::OnClickBtnBuy() {
    if (IapController* iap = IapController::Instance()) {
        engine::Handle<ElementPackIap> self(this);
        // Set before the request, so an immediate answer still finds it. The handle, unlike a raw
        // this, lets an answer that arrives after the element is destroyed be dropped.
        iap->EventPurchaseSuccess = [self](IdPack pack, bool ok) {
            if (self) self->OnPurchaseSucess(pack, ok);
        };
        iap->PurchaseProduct(static_cast<int>(id));
    }
    UiHelper::PlayButtonSound();
}

void ElementPackIap::OnPurchaseSucess(IdPack pack, bool) {
    // Other packs keep their button, so they can be bought repeatedly.
    if (!IsNoAdsPack(pack)) return;
    if (engine::Button* buy = btnBuy.Get()) buy->interactable = false;
}
