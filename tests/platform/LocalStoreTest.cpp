// The local store's own files read as outside data: members of the wrong type or nested too
// deep in the catalogue or the owned list of its records are skipped or refused, never a crash, and a
// purchase after them is kept in a list that reads.
#include "platform/LocalStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsDatabase.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace platform;

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
    }
    void TearDown() override { engine::Prefs::Close(); }

    // A started store over `catalogue`, selling "noads"; nullopt when its start-up failed.
    std::optional<InitializationFailureReason> Start(const std::string& catalogue) {
        std::ofstream(dir.path() / "products.json", std::ios::trunc) << catalogue;
        store = std::make_unique<LocalStore>(LocalStore::Settings{dir.path() / "products.json", dir.path() / "store"});
        std::optional<InitializationFailureReason> failed;
        store->Initialize({{"noads", ProductType::NonConsumable, {}}},
                          {[] {}, [&](InitializationFailureReason r) { failed = r; },
                           [this](const Product& p) {
                               delivered.push_back(p.definition.id);
                               return PurchaseProcessingResult::Complete;
                           },
                           {}});
        store->Pump(0.0f);
        return failed;
    }

    testing_support::TempDir dir;
    std::unique_ptr<LocalStore> store;
    std::vector<std::string> delivered;
};

constexpr const char* kNoAds = R"({"id": "noads", "type": "NonConsumable", "title": "No Ads", "price": 2.99})";

TEST_F(LocalStoreTest, CatalogueEntriesOfTheWrongShapeAreSkipped) {
    EXPECT_FALSE(Start(std::string(R"({"products": [{"id": 5}, {"id": ["noads"]}, )") + kNoAds + "]}"));
    ASSERT_EQ(store->Products().size(), 1u);
    EXPECT_TRUE(store->Products()[0].availableToPurchase);
    EXPECT_EQ(Start(R"({"products": )" + std::string(100000, '[') + std::string(100000, ']') + "}"),
              InitializationFailureReason::PurchasingUnavailable);
}

TEST_F(LocalStoreTest, ABrokenOwnedListRestoresNothingAndThePurchaseAfterItIsKept) {
    for (const std::string& owned : {std::string(R"([{"product": 7, "receipt": "r"}, {"product": "noads", "receipt": 5}, "x"])"),
                                     R"([{"product": "noads", "receipt": "r", "transaction": )" + std::string(100000, '[') +
                                         std::string(100000, ']') + "}]"}) {
        {
            engine::PrefsDatabase records;
            records.SetFileName(LocalStore::kRecordsFile);
            std::filesystem::create_directories(dir.path() / "store");
            ASSERT_TRUE(records.Open(dir.path() / "store", nullptr));
            ASSERT_TRUE(records.SetString(LocalStore::kPendingKey, "[]"));
            ASSERT_TRUE(records.SetString(LocalStore::kOwnedKey, owned));
        }
        delivered.clear();
        ASSERT_FALSE(Start(std::string(R"({"products": [)") + kNoAds + "]}"));
        bool restored = false;
        store->RestoreTransactions([&](bool ok) { restored = ok; });
        store->Pump(0.0f);
        EXPECT_TRUE(restored);
        EXPECT_TRUE(delivered.empty()) << owned.substr(0, 60);
        store->InitiatePurchase("noads");
        store->Confirm();
        store->Pump(0.0f);
        EXPECT_EQ(delivered, std::vector<std::string>{"noads"});
        ASSERT_TRUE(store->Records());
        const nlohmann::json kept = nlohmann::json::parse(store->Records()->GetString(LocalStore::kOwnedKey, ""));
        ASSERT_TRUE(kept.is_array());
        EXPECT_EQ(kept.back()["product"], "noads");
    }
}

}  // namespace
