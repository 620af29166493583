#pragma once
#include <memory>

namespace engine {
class ComponentRegistry;
}
class GameAssets;

// Every component type that content documents may name, and the engine systems the game runs:
// each module's registrations are called from here, so one list drives loading and the engine.
// The models and sounds documents name come from `assets` (without it, a document that names
// one does not load).
void RegisterAllComponents(engine::ComponentRegistry& registry, std::shared_ptr<const GameAssets> assets = nullptr);
