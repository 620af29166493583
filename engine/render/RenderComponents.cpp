/*
 * Teaches the component registry how to fill each render component from a document's fields. Every
 * registered reader gets a component and a FieldReader, copies the plain settings across by key,
 * and turns asset names into shared pointers through the lookup the caller supplied. A name that
 * finds nothing, or settings that contradict each other, are reported through Fail under the key
 * concerned.
 */
#include "engine/render/RenderComponents.h"

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {
namespace {

// An empty std::function throws when called, so a missing finder is turned into a null result here
// and the readers report it as an unknown name.
template <class T>
std::shared_ptr<T> Lookup(const std::function<std::shared_ptr<T>(std::string_view)>& find, std::string_view name) {
    return find ? find(name) : nullptr;
}

// Takes the base class, so both renderer readers share one key for the sorting order.
void ReadRendererBase(Renderer& renderer, const FieldReader& r) { READ_FIELDS(r, renderer, sortingOrder); }

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry, RenderAssetLookup assets) {
    // The mesh and sprite readers both capture this pointer, so the finders stay alive after this
    // function returns, for as long as either reader does.
    auto shared = std::make_shared<RenderAssetLookup>(std::move(assets));

    registry.Register<MeshRenderer>("MeshRenderer", [shared](MeshRenderer& m, const FieldReader& r) {
        ReadRendererBase(m, r);
        // This list is separate from PrimitiveTypeName, so a new shape needs an entry in both.
        READ_FIELD(r, m, primitive,
                   {{"None", PrimitiveType::None},
                    {"Box", PrimitiveType::Box},
                    {"Sphere", PrimitiveType::Sphere},
                    {"Capsule", PrimitiveType::Capsule},
                    {"Cylinder", PrimitiveType::Cylinder},
                    {"Plane", PrimitiveType::Plane},
                    {"Quad", PrimitiveType::Quad}});
        READ_FIELDS(r, m, skinned);
        std::string name;
        if (r.Get("mesh", name)) {
            // A mesh found here is drawn instead of any primitive read above. An unknown name ends
            // the reader, leaving the material and colour keys unread.
            m.mesh = Lookup(shared->mesh, name);
            if (!m.mesh) return r.Fail("mesh", "no mesh named '" + name + "'");
        }
        // Tested before either key is applied, so a document giving both changes no material.
        if (r.Has("material") && r.Has("materials"))
            return r.Fail("materials", "give either \"material\" or \"materials\", not both");
        if (r.Get("material", name)) {
            auto material = Lookup(shared->material, name);
            if (!material) return r.Fail("material", "no material named '" + name + "'");
            m.SetSharedMaterial(std::move(material));
        }
        std::vector<std::string> names;
        if (r.Get("materials", names)) {
            // Collected apart from the renderer, so one unknown name leaves its materials as they
            // were. The order of the names is kept.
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

    registry.Register<SpriteRenderer>("SpriteRenderer", [shared](SpriteRenderer& s, const FieldReader& r) {
        ReadRendererBase(s, r);
        std::string name;
        if (r.Get("sprite", name)) {
            s.sprite = Lookup(shared->sprite, name);
            if (!s.sprite) return r.Fail("sprite", "no sprite named '" + name + "'");
        }
        READ_FIELDS(r, s, color, flipX, flipY, size);
    });

    registry.Register<TextMesh>("TextMesh", [](TextMesh& t, const FieldReader& r) {
        // The text goes through SetText, so its key is no member's name.
        std::string text;
        if (r.Get("text", text)) t.SetText(text);
        READ_FIELDS(r, t, color);
        READ_FIELD(r, t, size, Above(0));
    });

    registry.Register<Camera>("Camera", [](Camera& c, const FieldReader& r) {
        READ_FIELDS(r, c, fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, backgroundColor);
        READ_FIELD(r, c, clearFlags,
                   {{"Skybox", CameraClearFlags::Skybox},
                    {"SolidColor", CameraClearFlags::SolidColor},
                    {"Depth", CameraClearFlags::Depth},
                    {"Nothing", CameraClearFlags::Nothing}});
        READ_FIELDS(r, c, depth);
        int mask = 0;
        // Read as a signed number and converted to bits: 5 sets bits 0 and 2, and -1 sets them
        // all.
        if (r.Get("cullingMask", mask)) c.cullingMask = static_cast<unsigned>(mask);
        // These checks run on the final values, so they also cover a default combined with a given
        // setting, such as a near plane beyond the default far one. Written as a negated
        // condition, they refuse NaN too. The field of view is checked even for an orthographic
        // camera.
        if (!(c.fieldOfView > 0.0f && c.fieldOfView < 180.0f)) r.Fail("fieldOfView", "must be between 0 and 180 degrees");
        if (!(c.nearClipPlane > 0.0f && c.farClipPlane > c.nearClipPlane))
            r.Fail("farClipPlane", "the clip planes must satisfy 0 < near < far");
    });

    registry.Register<Light>("Light", [](Light& l, const FieldReader& r) {
        // "type" names the component itself.
        r.Get("lightType", l.type,
              {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}});
        READ_FIELDS(r, l, color, intensity, range, spotAngle, shadows);
    });
}

}  // namespace engine
