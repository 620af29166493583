/*
 * Hands out the installed store from its ServiceSlot, making a LocalStore when Current finds the
 * slot empty.
 */
#include "platform/Store.h"

#include "platform/LocalStore.h"
#include "platform/ServiceSlot.h"

namespace platform {

Store& Store::Current() {
    return ServiceSlot<Store>::FindOrInstall([] { return std::make_unique<LocalStore>(); });
}

void Store::Install(std::unique_ptr<Store> store) { ServiceSlot<Store>::Install(std::move(store)); }

}  // namespace platform
