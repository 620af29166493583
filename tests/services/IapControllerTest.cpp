// Purchases: a pack is granted only for a receipt signed by the store's key, for this app and
// this product, whose token was never granted before (also after a restart: the token is kept
// in the real preference file); what is granted is reported with 70 % of the price.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "data/catalogues/DataShopIap.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "framework/GameEvents.h"
#include "platform/AdNetwork.h"
#include "platform/AttributionService.h"
#include "platform/HouseAdNetwork.h"
#include "platform/LocalAttribution.h"
#include "platform/LocalStore.h"
#include "platform/ReceiptSigner.h"
#include "services/AdManager.h"
#include "services/GooglePurchase.h"
#include "services/IapController.h"
#include "services/MaxMediationController.h"
#include "tests/services/ScriptedStore.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::LocalStore;
using platform::ReceiptSigner;
using Result = platform::PurchaseProcessingResult;

// The package the receipts are made for unless a test names another; a receipt for a different one
// is refused.
constexpr const char* kApp = "com.iconrush.game";

// Keys take a moment to make: one store key and one forger's key for every test.
const ReceiptSigner& StoreKey() {
    static const ReceiptSigner key = ReceiptSigner::Generate();
    return key;
}
const ReceiptSigner& ForgerKey() {
    static const ReceiptSigner key = ReceiptSigner::Generate();
    return key;
}

std::string Receipt(const ReceiptSigner& key, std::string_view product, std::string_view token,
                    std::string_view app = kApp) {
    // The order number is built from the token and the time is fixed, so two receipts for the same
    // key, app, product and token describe the same purchase.
    return LocalStore::MakeReceipt(key, app, product, std::string("order.") + std::string(token), token, 1766500000000);
}

class PurchaseEvents final : public GameEvents::Sink {
public:
    std::vector<std::string> lines;  // "granted HEAP", "refused HEAP: why"
    // Turns one purchase event into a short line. The result is put in front, so its place among
    // the fields does not matter, but pack has to come before reason: pack HEAP, result refused
    // and a reason give "refused HEAP: reason". An empty reason adds nothing.
    void OnGameEvent(std::string_view event, std::initializer_list<GameEvents::Field> fields) override {
        if (event != "purchase") return;
        std::string line;
        for (const GameEvents::Field& f : fields) {
            if (f.name == "result") line = std::string(f.text) + line;
            if (f.name == "pack") line += " " + std::string(f.text);
            if (f.name == "reason" && !f.text.empty()) line += ": " + std::string(f.text);
        }
        lines.push_back(line);
    }
};

InAppProduct Product(std::string name, std::string id, platform::ProductType type = platform::ProductType::Consumable) {
    InAppProduct product;
    product.name = std::move(name);
    product.productId = std::move(id);
    product.productType = type;
    return product;
}

DataShopIap Catalogue() {
    DataShopIap packs;
    packs.dictInfoPackage[IdPack::ONE] = {"One", {{TypeGift::GOLD, 1000}}};
    // Two gifts of the same type, so a purchase must hand out the whole list: 3000 and 500 make
    // 3500 gold.
    packs.dictInfoPackage[IdPack::HEAP] = {"Heap", {{TypeGift::GOLD, 3000}, {TypeGift::GOLD, 500}}};
    packs.dictInfoPackage[IdPack::NO_ADS_BASIC] = {"No Ads", {{TypeGift::REMOVE_ADS, 0}}};
    return packs;
}

// A controller with a scripted store, so a test decides which receipt is delivered and when. The
// raw pointers only observe: the store and the attribution belong to the installed services, and
// the components to the engine's scene.
class IapControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
        auto owned = std::make_unique<ScriptedStore>();
        store = owned.get();
        // The price shown for the heap pack and the reported revenue are both worked out from
        // this.
        store->prices["heap"] = 1.99;
        platform::Store::Install(std::move(owned));
        auto reports = std::make_unique<platform::LocalAttribution>();
        attribution = reports.get();
        platform::AttributionService::Install(std::move(reports));
        GameEvents::SetSink(&events);
        engine::Scene& scene = engine.scenes().CreateScene("main");
        data = &scene.CreateObject("PlayerData").AddComponent<PlayerDataManager>();
        engine::GameObject& object = scene.CreateObject("Iap");
        // Set up before it wakes, as the scene would.
        object.SetActive(false);
        iap = &object.AddComponent<IapController>();
        iap->data = std::make_shared<DataShopIap>(Catalogue());
        // The position in this list, and not the id, ties a product to its pack: index 0 is ONE,
        // index 1 is HEAP, and the last is the no-ads pack. PurchaseProduct takes the same index,
        // so reordering the list changes what is granted.
        iap->productList = {Product("One", "one"),          Product("Heap", "heap"),  Product("Pack", "pack"),
                            Product("Sack", "sack"),        Product("Case", "case"),  Product("Golden", "golden"),
                            Product("Premium", "premium", platform::ProductType::NonConsumable),
                            Product("No Ads", "noads", platform::ProductType::NonConsumable)};
        iap->playerDataManager = data;
        iap->storePublicKey = StoreKey().PublicKey();
        // From here the controller wakes with its catalogue, products and key in place, and the
        // frame after it lets it start.
        object.SetActive(true);
        engine.Step(1.0f / 60.0f);
    }
    void TearDown() override {
        // The sink and the installed services are taken down before the fixture's members are
        // destroyed, and the preferences are closed last because a purchase writes to them.
        GameEvents::SetSink(nullptr);
        platform::Store::Install(nullptr);
        platform::AttributionService::Install(nullptr);
        platform::AdNetwork::Install(nullptr);
        engine::Prefs::Close();
    }

    testing_support::TempDir dir;
    engine::Engine engine;
    ScriptedStore* store = nullptr;
    platform::LocalAttribution* attribution = nullptr;
    PurchaseEvents events;
    PlayerDataManager* data = nullptr;
    IapController* iap = nullptr;
};

// The cases run in order on one player and build on each other. The gold is a running total: 3500
// after the first grant, unchanged through eight refusals, and 7000 after the second grant.
TEST_F(IapControllerTest, OnlyAGenuineUnusedReceiptGrantsItsPack) {
    std::string altered = Receipt(StoreKey(), "heap", "token3");
    // Changed after signing and kept at the same length, so the receipt still reads as JSON and
    // only its signature gives it away.
    altered.replace(altered.find("token3"), 6, "token4");
    struct Case {
        const char* what;
        std::string receipt;
        int gold;  // after the delivery
        std::string event;
    };
    // The replayed case needs the genuine one before it, which uses up token1. The last case shows
    // that the same pack can be bought again with another token, so it is the token that is spent
    // and not the product.
    const Case cases[] = {
        {"genuine", Receipt(StoreKey(), "heap", "token1"), 3500, "granted HEAP"},
        {"replayed", Receipt(StoreKey(), "heap", "token1"), 3500, "refused HEAP: the purchase token was granted before"},
        {"forged", Receipt(ForgerKey(), "heap", "token2"), 3500,
         "refused HEAP: the receipt's signature does not match the store's key"},
        {"altered", altered, 3500, "refused HEAP: the receipt's signature does not match the store's key"},
        {"another app's", Receipt(StoreKey(), "heap", "token5", "com.other.game"), 3500,
         "refused HEAP: the receipt is for another app"},
        {"another product's", Receipt(StoreKey(), "one", "token6"), 3500, "refused HEAP: the receipt is for another product"},
        {"a token that is no key", Receipt(StoreKey(), "heap", "../x"), 3500,
         "refused HEAP: the receipt has no usable purchase token"},
        {"not a receipt", "{\"Store\": \"LocalStore\"}", 3500, "refused HEAP: the receipt does not read"},
        {"not JSON", "garbage", 3500, "refused HEAP: the receipt does not read"},
        {"genuine, a new token", Receipt(StoreKey(), "heap", "token7"), 7000, "granted HEAP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::LogCapture log;
        events.lines.clear();
        // A refusal also answers Complete, which ends the transaction, so the store has no reason
        // to deliver the same bad receipt again.
        EXPECT_EQ(store->Deliver("heap", c.receipt), Result::Complete);
        EXPECT_EQ(data->GetGold(), c.gold);
        ASSERT_EQ(events.lines.size(), 1u);
        EXPECT_EQ(events.lines[0], c.event);
        // Every refusal is logged.
        EXPECT_EQ(log.ContainsText("refused a purchase of heap"), c.event.rfind("refused", 0) == 0);
    }
    // The two are token1 and token7; a refused receipt must not count as revenue.
    EXPECT_EQ(attribution->reports().size(), 2u) << "only the granted purchases are reported";
}

TEST_F(IapControllerTest, AGrantedTokenStaysGrantedAfterARestart) {
    const std::string receipt = Receipt(StoreKey(), "one", "restart-token");
    store->Deliver("one", receipt);
    ASSERT_EQ(data->GetGold(), 1000);
    // Closing and opening the same folder reads the preferences again from disk, as a restart
    // would.
    engine::Prefs::Close();
    std::string error;
    ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
    // The controller itself lives on through the reopening, so this check is the one that shows
    // the token was kept in the file.
    EXPECT_TRUE(engine::Prefs::HasKey(IapController::GrantedKey("restart-token")));
    store->Deliver("one", receipt);
    EXPECT_EQ(data->GetGold(), 1000);
}

// A verbose log names the product and the start of the token, never the receipt itself.
TEST_F(IapControllerTest, TheLogShowsNoWholeTokenOrSignature) {
    testing_support::LogCapture log;
    // The receipt line is written at debug level and would otherwise be missing, leaving nothing
    // to check. The level is shared by the whole process and is set back right after the delivery.
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    const std::string receipt = Receipt(StoreKey(), "heap", "secrettoken0123456789");
    store->Deliver("heap", receipt);
    engine::Log::SetMinLevel(engine::LogLevel::Info);
    // The first eight characters of the token, then dots: enough to tell purchases apart.
    EXPECT_TRUE(log.ContainsText("Receipt: heap, token secretto..."));
    const std::string signature = GooglePurchase::FromJson(receipt)->PayloadData.signature;
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("secrettoken0123456789"), std::string::npos) << line.text;
        // Looking for the first 40 characters also catches a signature that was logged cut short.
        EXPECT_EQ(line.text.find(signature.substr(0, 40)), std::string::npos) << line.text;
    }
}

// The price of 1.99 times 0.7 is 1.393, which is sent as text both in the revenue field and among
// the parameters.
TEST_F(IapControllerTest, TheReportCarriesSeventyPercentOfThePrice) {
    store->Deliver("heap", Receipt(StoreKey(), "heap", "revenue-token"));
    ASSERT_EQ(attribution->reports().size(), 1u);
    const auto& report = attribution->reports()[0];
    EXPECT_EQ(report.revenue, "1.393");
    EXPECT_EQ(report.currency, "USD");
    EXPECT_EQ(report.parameters.at("af_revenue"), "1.393");
    EXPECT_EQ(report.parameters.at("af_content_id"), "heap");
    // The report carries the signed purchase data with its token and signature, so the receiver
    // can check the purchase itself.
    EXPECT_NE(report.purchaseData.find("revenue-token"), std::string::npos);
    EXPECT_FALSE(report.signature.empty());
}

// Of the three calls only the first may reach the store: the second comes while a purchase is
// running, and index 99 is outside the eight products.
TEST_F(IapControllerTest, APurchaseStartsOnlyWhenItCan) {
    EXPECT_EQ(iap->DictInfoPricePack.at(IdPack::HEAP).localizedPrice(), "$1.99");
    EXPECT_EQ(iap->DictInfoPricePack.size(), 8u);
    iap->PurchaseProduct(1);
    iap->PurchaseProduct(0);  // while the first is in progress
    iap->PurchaseProduct(99);
    EXPECT_EQ(store->purchasesStarted, std::vector<std::string>{"heap"});
    // A failed purchase must clear the in-progress flag too, or the shop would stay blocked for
    // the rest of the run.
    store->Fail("heap");
    EXPECT_FALSE(iap->m_PurchaseInProgress);
    iap->PurchaseProduct(0);
    EXPECT_EQ(store->purchasesStarted.back(), "one");
}

TEST_F(IapControllerTest, TheNoAdsPackHidesTheBannerAndIsShownAsOwned) {
    auto network = std::make_unique<platform::HouseAdNetwork>(platform::HouseAdNetwork::Settings{true, 0.0f, 1.0f, 204});
    platform::HouseAdNetwork* house = network.get();
    platform::AdNetwork::Install(std::move(network));
    engine::GameObject& object = engine.scenes().GetSceneAt(0).CreateObject("Ads");
    auto& ads = object.AddComponent<AdManager>();
    auto& mediation = object.AddComponent<MaxMediationController>();
    // The ad manager and the mediation refer to each other, and both links have to be set before
    // Init.
    ads.MaxMediation = &mediation;
    mediation.adsManager = &ads;
    ads.Init();
    engine.Step(1.0f / 60.0f);
    ads.ShowBanner(1);
    // The banner must be up first; otherwise finding it hidden later would prove nothing.
    ASSERT_TRUE(house->bannerVisible());
    std::vector<TypeGift> shown;
    // Collects the gifts as the shop display would receive them. Gifts granted before subscribing
    // are not in the list.
    iap->onGiftGranted.Subscribe([&](const DataElementGift& gift) { shown.push_back(gift.type); });

    // The gift has an amount of 0, so it must be applied for its type: it sets the no-ads state,
    // takes down a banner already on screen and is still announced.
    store->Deliver("noads", Receipt(StoreKey(), "noads", "noads-token"));
    EXPECT_TRUE(data->IsNoAds());
    EXPECT_FALSE(house->bannerVisible());
    EXPECT_EQ(shown, std::vector<TypeGift>{TypeGift::REMOVE_ADS});
}

// The shipped store end to end: the player cancels once, then confirms; the receipt is signed
// with the key the store made in the data folder.
TEST(LocalStorePurchaseTest, ThePlayerConfirmsOrCancelsAndAConfirmedPurchaseIsGranted) {
    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
    { std::ofstream(dir.path() / "products.json") << R"({"products": [
        {"id": "gold", "type": "Consumable", "title": "Gold", "price": 0.99, "priceText": "$0.99", "currency": "USD"},
        {"id": "noads", "type": "NonConsumable", "title": "No Ads", "price": 2.99, "priceText": "$2.99", "currency": "USD"}]})"; }
    // The stream above was a temporary and is closed by now, so the product file is complete when
    // the store reads it.
    auto owned = std::make_unique<LocalStore>(LocalStore::Settings{dir.path() / "products.json", dir.path() / "store"});
    LocalStore* store = owned.get();
    platform::Store::Install(std::move(owned));
    {
        // The engine lives in an inner block, so the controller is gone before the store is
        // uninstalled and the preferences are closed.
        engine::Engine engine;
        engine::Scene& scene = engine.scenes().CreateScene("main");
        PlayerDataManager& data = scene.CreateObject("PlayerData").AddComponent<PlayerDataManager>();
        engine::GameObject& object = scene.CreateObject("Iap");
        object.SetActive(false);
        IapController& iap = object.AddComponent<IapController>();
        iap.data = std::make_shared<DataShopIap>(Catalogue());
        // By position, gold becomes pack ONE and missing becomes HEAP, whatever their ids say. The
        // second id is absent from the product file on purpose.
        iap.productList = {Product("Gold", "gold"), Product("Missing", "missing")};
        iap.playerDataManager = &data;
        // Unlike in the fixture, storePublicKey is left unset here, and a purchase signed with the
        // store's own key is still granted.
        object.SetActive(true);
        // The shipped store does its work across frames, so it gets ten of them before the prices
        // are read.
        for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
        EXPECT_EQ(iap.DictInfoPricePack.at(IdPack::ONE).localizedPrice(), "$0.99");
        EXPECT_EQ(iap.DictInfoPricePack.at(IdPack::HEAP).localizedPrice(), "?") << "not in the store's catalogue";

        iap.PurchaseProduct(0);
        // Starting a purchase only opens the question to the player; nothing is granted until
        // Confirm.
        ASSERT_NE(store->AwaitingConfirmation(), nullptr);
        store->Cancel();
        // The outcome is checked after a frame, once the store has had the chance to report it.
        engine.Step(1.0f / 60.0f);
        EXPECT_FALSE(iap.m_PurchaseInProgress);
        EXPECT_EQ(data.GetGold(), 0);

        // Trying again with the same product shows that the cancelled attempt left neither a
        // blocked shop nor a spent token behind.
        iap.PurchaseProduct(0);
        store->Confirm();
        engine.Step(1.0f / 60.0f);
        // Index 0 is pack ONE, which holds 1000 gold.
        EXPECT_EQ(data.GetGold(), 1000);
        EXPECT_FALSE(iap.m_PurchaseInProgress);
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "store" / std::string(ReceiptSigner::kKeyFile)));
    }
    platform::Store::Install(nullptr);
    engine::Prefs::Close();
}

}  // namespace
