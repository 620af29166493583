// The local store's list of owned products, as its records file holds it: whatever the text, a
// restore delivers only products of the catalogue, each at most as often as the list names it,
// and a purchase after it is remembered in a list that reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/storage/PrefsDatabase.h"
#include "fuzz/support/ScratchFolder.h"
#include "fuzz/support/ScratchPrefs.h"
#include "fuzz/support/ShippedContent.h"
#include "platform/LocalStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    static const std::filesystem::path catalogue = ShippedContent::Get().root() / "store" / "products.json";
    // One store folder for the whole process, its key made once (making one per input would
    // take most of the time); the records file holds the input as the owned list.
    static const ScratchFolder folder;
    ScratchPrefs::Open();
    {
        engine::PrefsDatabase records;
        records.SetFileName(LocalStore::kRecordsFile);
        std::string why;
        if (!records.Open(folder.path(), &why) || !records.SetString(LocalStore::kPendingKey, "[]") ||
            !records.SetString(LocalStore::kOwnedKey, std::string_view(reinterpret_cast<const char*>(data), size)))
            std::abort();
    }
    const std::vector<ProductDefinition> wanted = {
        {"com.iconrush.game.no_ads", ProductType::NonConsumable, {}},
        {"com.iconrush.game.gold_one", ProductType::Consumable, {}},
    };
    LocalStore store(LocalStore::Settings{catalogue, folder.path()});
    int delivered = 0;
    bool initialized = false;
    store.Initialize(wanted, {[&] { initialized = true; },
                              [](InitializationFailureReason) { std::abort(); },
                              [&](const Product& product) {
                                  if (product.definition.id != wanted[0].id && product.definition.id != wanted[1].id)
                                      std::abort();
                                  ++delivered;
                                  return PurchaseProcessingResult::Complete;
                              },
                              {}});
    store.Pump(0.0f);
    if (!initialized) std::abort();
    bool restored = false;
    store.RestoreTransactions([&](bool ok) { restored = ok; });
    store.Pump(0.0f);
    if (!restored) std::abort();
    nlohmann::json listed;
    std::string error;
    const bool listRead = engine::JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), listed, error);
    const std::size_t named = listRead && listed.is_array() ? listed.size() : 0;
    if (static_cast<std::size_t>(delivered) > named) std::abort();

    store.InitiatePurchase(wanted[0].id);
    if (!store.AwaitingConfirmation()) std::abort();
    store.Confirm();
    const int before = delivered;
    store.Pump(0.0f);
    if (delivered != before + 1) std::abort();
    nlohmann::json kept;
    if (!store.Records() || !engine::JsonReader::Parse(store.Records()->GetString(LocalStore::kOwnedKey, ""), kept, error) ||
        !kept.is_array())
        std::abort();
    return 0;
}
