#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Shows one of several variants, drawn when the object starts.
class RandomActive : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> gameObjects;

private:
    // Start: deactivates every variant, then activates one drawn uniformly.
    void Start() override;
};
