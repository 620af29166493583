/*
 * Keeps the current network in a ServiceSlot and supplies the factory that makes the local one
 * when needed.
 */
#include "platform/AdNetwork.h"

#include "platform/HouseAdNetwork.h"
#include "platform/ServiceSlot.h"

namespace platform {

AdNetwork& AdNetwork::Current() {
    return ServiceSlot<AdNetwork>::FindOrInstall([] { return std::make_unique<HouseAdNetwork>(); });
}

void AdNetwork::Install(std::unique_ptr<AdNetwork> network) { ServiceSlot<AdNetwork>::Install(std::move(network)); }

}  // namespace platform
