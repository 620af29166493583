#pragma once

namespace engine {
class ComponentRegistry;
}

// The sound manager and its clip set, as content documents name them.
void RegisterSoundComponents(engine::ComponentRegistry& registry);
