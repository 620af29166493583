#pragma once

namespace engine {

class ComponentRegistry;

// Registers the navigation components for content documents, under their class names:
// NavSurface, NavGeometry, NavAgent. Each reads the fields of its settings struct (same names);
// a NavSurface also "bakedMesh", the mesh baked ahead as NavMeshBlob text.
void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace engine
