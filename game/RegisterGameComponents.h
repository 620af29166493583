#pragma once
#include <string_view>

namespace engine {
class ComponentRegistry;
class FieldReader;
class GameObject;
template <class T>
class Handle;
}  // namespace engine

// The game controller, level runtime, map segments, finish area and camera, as content
// documents name them. Catalogue and template names are resolved through GameContent, so the
// program hands its content over before it loads a document that uses them.
void RegisterGameComponents(engine::ComponentRegistry& registry);
// A setting that names a template of the content template library ("" for none); a name the
// library lacks fails the setting.
void ReadTemplate(const engine::FieldReader& r, std::string_view key, engine::Handle<engine::GameObject>& out);
