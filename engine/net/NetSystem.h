#pragma once
#include "engine/core/EngineSystem.h"

namespace engine {

// Moves the shared HTTP client's transfers on once a frame (HttpClient::Shared), so answers
// reach the game on the main thread, before the frame's components update.
class NetSystem final : public SystemIn<SystemOrder::Network> {
public:
    void Run(SystemOrder phase) override;
};

}  // namespace engine
