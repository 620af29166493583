#pragma once

namespace engine {

class ComponentRegistry;

// Registers the navigation components for content documents, under their class names:
// NavSurface, NavGeometry, NavAgent. Each reads the fields of its settings struct (same names).
void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace engine
