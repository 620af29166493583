#pragma once

namespace engine {
class ComponentRegistry;
}

// The hero and the track icons, as content documents name them.
void RegisterHeroComponents(engine::ComponentRegistry& registry);
