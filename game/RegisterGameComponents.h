#pragma once

namespace engine {
class ComponentRegistry;
}

// The game controller, level runtime, map segments, finish area and camera, as content
// documents name them. Catalogue and template names are resolved through GameContent, so the
// program hands its content over before it loads a document that uses them.
void RegisterGameComponents(engine::ComponentRegistry& registry);
