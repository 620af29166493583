#pragma once

namespace engine {
class ComponentRegistry;
}

// Every component type that content documents may name: each module's registrations are called
// from here, so one list drives all loading.
void RegisterAllComponents(engine::ComponentRegistry& registry);
