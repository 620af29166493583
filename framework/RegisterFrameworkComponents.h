#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

// The small utilities scenes and templates place on their objects, as content documents name
// them: decorations (spinning, bobbing, swaying, tinting, scrolling, random variants), the
// self-removing effect components and the pool marker.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);
