// The shipped store and the purchase controller over real files: a child process is killed
// before each step of a purchase (the store's record of it, every gift, the token, the commit,
// the acknowledgement) and the next start grants the purchase exactly once, never in part. A
// purchase whose gifts cannot be stored stays with the store for the next start; a restore gives
// a fresh installation its non-consumables, once, and never a consumable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/PlayerDataManager.h"
#include "data/catalogues/DataShopIap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsDatabase.h"
#include "platform/LocalStore.h"
#include "platform/ReceiptSigner.h"
#include "services/IapController.h"
#include "tests/engine/storage/SecondConnection.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::LocalStore;

constexpr int kPackGold = 12000;

// One run of the game's purchase layer on a data folder and a store folder.
class PurchaseRun {
public:
    PurchaseRun(const fs::path& dataDir, const fs::path& storeDir, const fs::path& catalogue) {
        std::string error;
        opened_ = engine::Prefs::Open(dataDir, &error);
        auto owned = std::make_unique<LocalStore>(LocalStore::Settings{catalogue, storeDir});
        store = owned.get();
        platform::Store::Install(std::move(owned));
        engine::Scene& scene = engine.scenes().CreateScene("main");
        data = &scene.CreateObject("PlayerData").AddComponent<PlayerDataManager>();
        engine::GameObject& object = scene.CreateObject("Iap");
        object.SetActive(false);
        iap = &object.AddComponent<IapController>();
        DataShopIap packs;
        packs.dictInfoPackage[IdPack::PACK] = {"Pack", {{TypeGift::GOLD, kPackGold}, {TypeGift::SKIN, 0}, {TypeGift::PET, 0}}};
        packs.dictInfoPackage[IdPack::NO_ADS_BASIC] = {"No Ads", {{TypeGift::REMOVE_ADS, 0}}};
        iap->data = std::make_shared<DataShopIap>(packs);
        for (const char* id : {"one", "heap", "pack", "sack", "case", "golden", "premium"})
            iap->productList.push_back({id, id, platform::ProductType::Consumable, ""});
        iap->productList.push_back({"noads", "noads", platform::ProductType::NonConsumable, ""});
        iap->playerDataManager = data;
        object.SetActive(true);
        Frames(3);
    }
    ~PurchaseRun() {
        platform::Store::Install(nullptr);
        engine::Prefs::Close();
    }
    PurchaseRun(const PurchaseRun&) = delete;
    PurchaseRun& operator=(const PurchaseRun&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    void Buy(IdPack pack) {
        iap->PurchaseProduct(static_cast<int>(pack));
        store->Confirm();
        Frames(2);
    }
    int Pending() const { return static_cast<int>(List(LocalStore::kPendingKey).size()); }
    nlohmann::json List(std::string_view key) const {
        engine::PrefsDatabase* records = store->Records();
        return nlohmann::json::parse(records ? records->GetString(key, "[]") : "[]");
    }

    bool opened_ = false;
    engine::Engine engine;
    LocalStore* store = nullptr;
    PlayerDataManager* data = nullptr;
    IapController* iap = nullptr;
};

class PurchaseDurabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(catalogue_) << R"({"products": [
            {"id": "pack", "type": "Consumable", "title": "Pack", "price": 4.99, "priceText": "$4.99", "currency": "USD"},
            {"id": "noads", "type": "NonConsumable", "title": "No Ads", "price": 2.99, "priceText": "$2.99", "currency": "USD"}]})";
    }

    // A store folder holding the one key made for this test program.
    fs::path NewStoreFolder(const std::string& name) const {
        static const std::string key = [] {
            testing_support::TempDir keyDir;
            std::string error;
            platform::ReceiptSigner::LoadOrCreate(keyDir.path(), &error);
            return testing_support::ReadFile(keyDir.path() / std::string(platform::ReceiptSigner::kKeyFile));
        }();
        const fs::path folder = dir_.path() / name;
        fs::create_directories(folder);
        std::ofstream(folder / std::string(platform::ReceiptSigner::kKeyFile)) << key;
        return folder;
    }

    testing_support::TempDir dir_;
    // The packs this test leaves out of the store's catalogue are logged as unknown.
    testing_support::LogCapture log_;
    const fs::path catalogue_ = dir_.path() / "products.json";
};

// The child: buys the pack, reporting each write on the pipe before it runs and killing itself
// before write number killAt (counting from 1).
[[noreturn]] void BuyUntilKilled(const fs::path& dataDir, const fs::path& storeDir, const fs::path& catalogue, int killAt,
                                 int reportFd) {
    engine::Log::SetEnabled(false);
    PurchaseRun run(dataDir, storeDir, catalogue);
    if (!run.opened_ || !run.store->IsInitialized()) _exit(2);
    int step = 0;
    auto watch = [&step, killAt, reportFd](std::string_view db) {
        return [&step, killAt, reportFd, db](std::string_view operation, std::string_view key) {
            const std::string line = std::string(db) + " " + std::string(operation) + " " + std::string(key) + "\n";
            if (write(reportFd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
            if (++step == killAt) raise(SIGKILL);
        };
    };
    engine::Prefs::Database().SetWriteObserver(watch("game"));
    run.store->Records()->SetWriteObserver(watch("store"));
    run.Buy(IdPack::PACK);
    _exit(0);
}

TEST_F(PurchaseDurabilityTest, KilledBeforeAnyStepThePurchaseIsGrantedExactlyOnceAtTheNextStart) {
    std::vector<std::string> steps;  // of the run that was never killed
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed before write " + std::to_string(killAt));
        const fs::path dataDir = dir_.path() / ("data" + std::to_string(killAt));
        const fs::path storeDir = NewStoreFolder("store" + std::to_string(killAt));
        testing_support::ForkedChild child = testing_support::ForkedChild::Start(
            [&](int reportFd) -> int { BuyUntilKilled(dataDir, storeDir, catalogue_, killAt, reportFd); });
        ASSERT_GE(child.pid, 0);
        int status = 0;
        const std::string report = child.Finish(&status);
        std::vector<std::string> done;
        for (size_t at = 0, end; (end = report.find('\n', at)) != std::string::npos; at = end + 1)
            done.push_back(report.substr(at, end - at));
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
        // The write under way when the kill came never ran.
        if (killed) done.pop_back();
        // Charged once the store's record of the purchase is committed: its first commit.
        bool charged = false;
        for (const std::string& line : done) charged = charged || line == "store Commit ";

        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start + 1) + " after the kill");
            PurchaseRun next(dataDir, storeDir, catalogue_);
            ASSERT_TRUE(next.opened_);
            next.Frames(2);
            EXPECT_EQ(next.data->GetGold(), charged ? kPackGold : 0);
            EXPECT_EQ(next.data->GetUnlockSkin(TypeEquipment::SKIN, IapController::kPackSkin), charged);
            EXPECT_EQ(next.data->GetUnlockSkin(TypeEquipment::PET, IapController::kPackPet), charged);
            EXPECT_EQ(next.Pending(), 0) << "acknowledged";
        }
        if (!killed) {
            steps = done;
            break;
        }
        ASSERT_LT(killAt, 40) << "the purchase never finished";
    }
    // Every step was killed before once: the store's record, each gift, the token, the commit,
    // the acknowledgement.
    const std::vector<std::string> expected = {
        "store SetString LocalStore.Pending", "store Commit ",
        // A fresh installation's default skill, given by the first change of a balance.
        "game SetInt DataTypeSkinSKILL0",     "game SetInt DataEquipSkinSKILL",
        "game AddInt GOLD",                   "game SetInt DataTypeSkinSKIN6",
        "game SetInt DataEquipSkinSKIN",      "game SetInt DataTypeSkinPET4",
        "game SetInt DataEquipSkinPET",       "game SetInt " + IapController::GrantedKey("") ,
        "game Commit ",                       "store SetString LocalStore.Pending",
        "store SetString LocalStore.Owned",   "store Commit "};
    ASSERT_EQ(steps.size(), expected.size()) << ::testing::PrintToString(steps);
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].rfind(expected[i], 0), 0u) << steps[i];
}

// Another program holds the saved data's lock while the purchase arrives: nothing is granted or
// said to be, the store keeps the purchase, and the next start grants it once.
TEST_F(PurchaseDurabilityTest, APurchaseWhoseGiftsCannotBeStoredIsDeliveredAgainAtTheNextStart) {
    const fs::path dataDir = dir_.path() / "data";
    const fs::path storeDir = NewStoreFolder("store");
    {
        PurchaseRun run(dataDir, storeDir, catalogue_);
        ASSERT_TRUE(run.opened_);
        testing_support::LogCapture log;
        engine::test::SecondConnection other(dataDir / "prefs.db");
        ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
        std::vector<std::string> shown;
        run.iap->onGiftGranted.Subscribe([&](const DataElementGift&) { shown.push_back("gift"); });
        run.Buy(IdPack::PACK);
        other.Exec("ROLLBACK");
        EXPECT_EQ(run.data->GetGold(), 0);
        EXPECT_FALSE(run.data->GetUnlockSkin(TypeEquipment::SKIN, IapController::kPackSkin));
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(run.Pending(), 1);
        EXPECT_TRUE(log.ContainsText("the database is locked by another program"));
    }
    PurchaseRun next(dataDir, storeDir, catalogue_);
    next.Frames(2);
    EXPECT_EQ(next.data->GetGold(), kPackGold);
    EXPECT_TRUE(next.data->GetUnlockSkin(TypeEquipment::SKIN, IapController::kPackSkin));
    EXPECT_EQ(next.Pending(), 0);
}

TEST_F(PurchaseDurabilityTest, ARestoreGivesAFreshInstallationItsNonConsumablesOnce) {
    const fs::path storeDir = NewStoreFolder("store");
    {
        PurchaseRun first(dir_.path() / "first", storeDir, catalogue_);
        first.Buy(IdPack::NO_ADS_BASIC);
        first.Buy(IdPack::PACK);
        ASSERT_TRUE(first.data->IsNoAds());
        ASSERT_EQ(first.data->GetGold(), kPackGold);
        EXPECT_EQ(first.List(LocalStore::kOwnedKey).size(), 1u) << "consumables are not kept as owned";
    }
    struct Restore {
        const char* data;
        const char* message;
        bool noAds;
    };
    const Restore restores[] = {
        {"first", "Nothing new to restore.", true},  // already there: no error
        {"fresh", "Purchases restored.", true},
        {"fresh", "Nothing new to restore.", true},
    };
    for (const Restore& r : restores) {
        SCOPED_TRACE(std::string(r.data) + ": " + r.message);
        PurchaseRun run(dir_.path() / r.data, storeDir, catalogue_);
        std::string told;
        run.iap->RestoreButtonClick([&](std::string_view message) { told = message; });
        run.Frames(2);
        EXPECT_EQ(told, r.message);
        EXPECT_EQ(run.data->IsNoAds(), r.noAds);
        EXPECT_EQ(run.data->GetGold(), std::string(r.data) == "first" ? kPackGold : 0) << "consumables are never restored";
    }
}

}  // namespace
