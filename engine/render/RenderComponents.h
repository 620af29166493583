#pragma once
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class ComponentRegistry;
class Material;
class Mesh;
class Sprite;

// Finds the shared assets documents name; each answers null when it has no such asset (a
// missing finder answers null to everything).
struct RenderAssetLookup {
    std::function<std::shared_ptr<Material>(std::string_view name)> material;
    std::function<std::shared_ptr<const Mesh>(std::string_view name)> mesh;
    std::function<std::shared_ptr<const Sprite>(std::string_view name)> sprite;
};

// Registers "MeshRenderer", "SpriteRenderer", "TextMesh", "Camera" and "Light" with their settings:
//   MeshRenderer: "primitive" (Box, Sphere, Capsule, Cylinder, Plane, Quad), "mesh" (a name),
//     "material" (a name, slot 0) or "materials" (names), "color" (the renderer's own "_Color"
//     through its property block, sharing the material), "sortingOrder", "skinned".
//   SpriteRenderer: "sprite" (a name), "color", "flipX", "flipY", "size", "sortingOrder".
//   TextMesh: "text", "color", "size" (positive).
//   Camera and Light: their public settings under their own names ("clearFlags": Skybox,
//     SolidColor, Depth, Nothing; "lightType": Directional, Point, Spot, as "type" names the component).
void RegisterRenderComponents(ComponentRegistry& registry, RenderAssetLookup assets = {});

}  // namespace engine
