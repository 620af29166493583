#include "platform/Store.h"

#include "platform/LocalStore.h"

namespace platform {
namespace {
std::unique_ptr<Store>& StoreSlot() {
    static std::unique_ptr<Store> store;
    return store;
}
}  // namespace

Store& Store::Current() {
    auto& slot = StoreSlot();
    if (!slot) slot = std::make_unique<LocalStore>();
    return *slot;
}

void Store::Install(std::unique_ptr<Store> store) { StoreSlot() = std::move(store); }

}  // namespace platform
