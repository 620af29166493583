/*
 * Each run polls the shared HTTP client, or does nothing without one.
 */
#include "engine/net/NetSystem.h"

#include "engine/net/HttpClient.h"

namespace engine {

void NetSystem::Run(SystemOrder) {
    if (HttpClient* client = HttpClient::Shared()) client->Poll();
}

}  // namespace engine
