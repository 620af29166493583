#include "app/RegisterAllComponents.h"

#include "engine/content/ComponentRegistry.h"

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    // The engine's and the game's modules add their Register* calls here as they arrive.
    (void)registry;
}
