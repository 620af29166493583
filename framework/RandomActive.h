#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Shows one of several variants, drawn when the object starts.
class RandomActive : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> gameObjects;
    // 0: the variant is drawn from the game's generator. Otherwise from a generator of the
    // variant's own started at this seed, so that a purely cosmetic choice (a prop beside the
    // track) leaves the game's draws, and with them the race, as they were.
    std::uint32_t seed = 0;

private:
    // Start: deactivates every variant, then activates one drawn uniformly.
    void Start() override;
};
