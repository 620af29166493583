#include "platform/AdNetwork.h"

#include "platform/HouseAdNetwork.h"

namespace platform {
namespace {
std::unique_ptr<AdNetwork>& Slot() {
    static std::unique_ptr<AdNetwork> network;
    return network;
}
}  // namespace

AdNetwork& AdNetwork::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<HouseAdNetwork>();
    return *slot;
}

void AdNetwork::Install(std::unique_ptr<AdNetwork> network) { Slot() = std::move(network); }

}  // namespace platform
