#include "engine/render/RenderComponents.h"

#include <string>
#include <vector>

#include "engine/content/ComponentReader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {
namespace {

template <class T>
std::shared_ptr<T> Lookup(const std::function<std::shared_ptr<T>(std::string_view)>& find, std::string_view name) {
    return find ? find(name) : nullptr;
}

void ReadRendererBase(Renderer& renderer, const ComponentReader& r) { r.Get("sortingOrder", renderer.sortingOrder); }

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry, RenderAssetLookup assets) {
    auto shared = std::make_shared<RenderAssetLookup>(std::move(assets));

    registry.Register<MeshRenderer>("MeshRenderer", [shared](MeshRenderer& m, const ComponentReader& r) {
        ReadRendererBase(m, r);
        r.Get("primitive", m.primitive,
              {{"None", PrimitiveType::None},
               {"Box", PrimitiveType::Box},
               {"Sphere", PrimitiveType::Sphere},
               {"Capsule", PrimitiveType::Capsule},
               {"Cylinder", PrimitiveType::Cylinder},
               {"Plane", PrimitiveType::Plane},
               {"Quad", PrimitiveType::Quad}});
        r.Get("skinned", m.skinned);
        std::string name;
        if (r.Get("mesh", name)) {
            m.mesh = Lookup(shared->mesh, name);
            if (!m.mesh) return r.Fail("mesh", "no mesh named '" + name + "'");
        }
        if (r.Has("material") && r.Has("materials"))
            return r.Fail("materials", "give either \"material\" or \"materials\", not both");
        if (r.Get("material", name)) {
            auto material = Lookup(shared->material, name);
            if (!material) return r.Fail("material", "no material named '" + name + "'");
            m.SetSharedMaterial(std::move(material));
        }
        std::vector<std::string> names;
        if (r.Get("materials", names)) {
            std::vector<std::shared_ptr<Material>> materials;
            for (const auto& n : names) {
                materials.push_back(Lookup(shared->material, n));
                if (!materials.back()) return r.Fail("materials", "no material named '" + n + "'");
            }
            m.SetSharedMaterials(std::move(materials));
        }
        Color color;
        if (r.Get("color", color)) {
            MaterialPropertyBlock block;
            block.SetColor(Material::kColorId, color);
            m.SetPropertyBlock(block);
        }
    });

    registry.Register<SpriteRenderer>("SpriteRenderer", [shared](SpriteRenderer& s, const ComponentReader& r) {
        ReadRendererBase(s, r);
        std::string name;
        if (r.Get("sprite", name)) {
            s.sprite = Lookup(shared->sprite, name);
            if (!s.sprite) return r.Fail("sprite", "no sprite named '" + name + "'");
        }
        r.Get("color", s.color);
        r.Get("flipX", s.flipX);
        r.Get("flipY", s.flipY);
        r.Get("size", s.size);
    });

    registry.Register<TextMesh>("TextMesh", [](TextMesh& t, const ComponentReader& r) {
        std::string text;
        if (r.Get("text", text)) t.SetText(text);
        r.Get("color", t.color);
        r.Get("size", t.size);
        if (!(t.size > 0.0f)) r.Fail("size", "must be positive");
    });

    registry.Register<Camera>("Camera", [](Camera& c, const ComponentReader& r) {
        r.Get("fieldOfView", c.fieldOfView);
        r.Get("nearClipPlane", c.nearClipPlane);
        r.Get("farClipPlane", c.farClipPlane);
        r.Get("orthographic", c.orthographic);
        r.Get("orthographicSize", c.orthographicSize);
        r.Get("backgroundColor", c.backgroundColor);
        r.Get("clearFlags", c.clearFlags,
              {{"Skybox", CameraClearFlags::Skybox},
               {"SolidColor", CameraClearFlags::SolidColor},
               {"Depth", CameraClearFlags::Depth},
               {"Nothing", CameraClearFlags::Nothing}});
        r.Get("depth", c.depth);
        int mask = 0;
        if (r.Get("cullingMask", mask)) c.cullingMask = static_cast<unsigned>(mask);
        if (!(c.fieldOfView > 0.0f && c.fieldOfView < 180.0f)) r.Fail("fieldOfView", "must be between 0 and 180 degrees");
        if (!(c.nearClipPlane > 0.0f && c.farClipPlane > c.nearClipPlane))
            r.Fail("farClipPlane", "the clip planes must satisfy 0 < near < far");
    });

    registry.Register<Light>("Light", [](Light& l, const ComponentReader& r) {
        // "type" names the component itself.
        r.Get("lightType", l.type,
              {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}});
        r.Get("color", l.color);
        r.Get("intensity", l.intensity);
        r.Get("range", l.range);
        r.Get("spotAngle", l.spotAngle);
        r.Get("shadows", l.shadows);
    });
}

}  // namespace engine
