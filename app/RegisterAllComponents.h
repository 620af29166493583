#pragma once

namespace engine {
class ComponentRegistry;
}

// Every component type that content documents may name, and the engine systems the game runs:
// each module's registrations are called from here, so one list drives loading and the engine.
void RegisterAllComponents(engine::ComponentRegistry& registry);
