// The local store's catalogue file: any bytes either start the store with the game's products
// (each available one with a finite price and the type the game asked for) or fail its start-up
// with a reason the game hears; nothing else is sold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/support/ScratchFolder.h"
#include "platform/LocalStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    static const ScratchFolder folder;
    const std::filesystem::path file = folder.Write("products.json", data, size);
    const std::vector<ProductDefinition> wanted = {
        {"com.iconrush.game.gold_one", ProductType::Consumable, {}},
        {"com.iconrush.game.no_ads", ProductType::NonConsumable, {}},
        {"pack", ProductType::Consumable, {{"LocalStore", "com.iconrush.game.gold_pack"}}},
    };
    LocalStore store(LocalStore::Settings{file, {}});
    bool initialized = false;
    std::optional<InitializationFailureReason> failed;
    store.Initialize(wanted, {[&] { initialized = true; }, [&](InitializationFailureReason r) { failed = r; }, {}, {}});
    store.Pump(0.0f);
    if (initialized == failed.has_value()) std::abort();  // exactly one answer
    if (failed) return 0;
    if (store.Products().size() != wanted.size()) std::abort();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const Product& product = store.Products()[i];
        if (product.definition.id != wanted[i].id || product.definition.type != wanted[i].type) std::abort();
        if (product.availableToPurchase && !std::isfinite(product.metadata.localizedPrice)) std::abort();
    }
    return 0;
}
