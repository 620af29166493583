#pragma once

namespace engine {
class ComponentRegistry;
}

// The player data and the content storage, as scene documents name them. Both take what they
// hold from the content handed over through GameContent.
void RegisterDataComponents(engine::ComponentRegistry& registry);
