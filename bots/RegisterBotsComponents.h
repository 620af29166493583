#pragma once

namespace engine {
class ComponentRegistry;
}

// The computer racers, as content documents name them.
void RegisterBotsComponents(engine::ComponentRegistry& registry);
