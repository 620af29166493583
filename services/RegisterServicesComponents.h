#pragma once

namespace engine {
class ComponentRegistry;
}

// The advertising facade, its mediation adapter and the service starter, as content documents
// name them.
void RegisterServicesComponents(engine::ComponentRegistry& registry);
