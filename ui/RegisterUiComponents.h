#pragma once

namespace engine {
class ComponentRegistry;
}

// The screens and their controller, as content documents name them.
void RegisterUiComponents(engine::ComponentRegistry& registry);
