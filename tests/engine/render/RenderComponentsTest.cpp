/*
 * Checks that render components can be built from JSON content, with their settings applied, and
 * that bad settings are refused with an error that names the fault. RegisterRenderComponents
 * teaches the registry the component types and gives them the lookups that turn asset names into
 * shared objects; a ContentLoader then builds the scene through that registry. Build wraps a list
 * of components into a document with one object, and Get reads a component back from that object.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class RenderComponentsTest : public ::testing::Test {
protected:
    RenderComponentsTest() {
        RenderAssetLookup assets;
        // Null means "no such asset" and ends up as the "no material named" error. Only materials
        // and sprites get a lookup here, so a mesh name can't be resolved, which the case with
        // "Hero" relies on.
        assets.material = [this](std::string_view name) { return name == "Ground" ? ground : nullptr; };
        assets.sprite = [this](std::string_view name) { return name == "Bar" ? bar : nullptr; };
        RegisterRenderComponents(registry, assets);
    }
    bool Build(const std::string& components, ContentError& error) {
        // The argument goes between the brackets of the array as it stands, so it may hold one
        // component or several separated by commas.
        const std::string text = R"({"objects": [{"id": "a", "components": [)" + components + "]}]}";
        return ContentLoader(registry).BuildScene(ContentDocument{"t.json", text}, scene, error);
    }
    template <class T>
    T* Get() const {
        // Call this only after a Build that succeeded: it takes the first object without checking
        // that there is one.
        return scene.objects()[0]->GetComponent<T>();
    }

    ComponentRegistry registry;
    std::shared_ptr<Material> ground = std::make_shared<Material>("Ground");
    std::shared_ptr<const Sprite> bar = Sprite::FromTexture(std::make_shared<Texture>("bar", "ui/bar.png", 64, 8));
    Engine engine;
    // Made directly and not through engine.scenes(), and no test steps the engine, so the
    // components are seen just as the loader left them. Declared after engine, it is destroyed
    // before it.
    Scene scene{"dormant", -1};
};

TEST_F(RenderComponentsTest, MeshRendererSettings) {
    ContentError error;
    ASSERT_TRUE(Build(R"({"type": "MeshRenderer", "primitive": "Capsule", "material": "Ground", "color": [0, 1, 0]})",
                      error))
        << error.ToString();
    auto* m = Get<MeshRenderer>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->primitive, PrimitiveType::Capsule);
    // The same pointer, so the renderer refers to the looked-up material and not to a copy.
    EXPECT_EQ(m->sharedMaterial(), ground);
    // Three numbers are enough for a colour; alpha then becomes 1. The colour belongs to this
    // renderer alone and overrides the material's white.
    EXPECT_EQ(m->ResolveColor(Material::kColorId), Color(0, 1, 0, 1));
    EXPECT_EQ(ground->color(), Color(1.0f));  // the shared material is untouched
}

TEST_F(RenderComponentsTest, SpriteCameraAndLightSettings) {
    ContentError error;
    ASSERT_TRUE(Build(R"({"type": "SpriteRenderer", "sprite": "Bar", "size": [1, 0.1], "sortingOrder": 2},
                         {"type": "Camera", "fieldOfView": 40, "clearFlags": "SolidColor", "backgroundColor": "#000000"},
                         {"type": "Light", "lightType": "Point", "intensity": 0.5, "range": 4})",
                      error))
        << error.ToString();
    auto* s = Get<SpriteRenderer>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sprite, bar);
    // The size given in the document counts, not the 64 by 8 pixels of the texture.
    EXPECT_EQ(s->drawSize(), Vec2(1, 0.1f));
    EXPECT_EQ(s->sortingOrder, 2);
    auto* c = Get<Camera>();
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->fieldOfView, 40.0f);
    EXPECT_EQ(c->clearFlags, CameraClearFlags::SolidColor);
    // A colour may also be written as a hex string, and six digits again mean an alpha of 1.
    EXPECT_EQ(c->backgroundColor, Color(0, 0, 0, 1));
    auto* l = Get<Light>();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->type, LightType::Point);
    EXPECT_FLOAT_EQ(l->intensity, 0.5f);
    EXPECT_FLOAT_EQ(l->range, 4.0f);
}

struct BadDocument {
    const char* name;
    const char* components;
    // Only a part of the full error text, so the wording around it may change without breaking the
    // case.
    const char* message;
};

// Takes the fixture's Build and registry and adds just the parameter, so there is still a single
// ::testing::Test base.
class RenderComponentErrors : public RenderComponentsTest, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(RenderComponentErrors, NameTheField) {
    ContentError error;
    EXPECT_FALSE(Build(GetParam().components, error));
    EXPECT_NE(error.ToString().find(GetParam().message), std::string::npos) << error.ToString();
}

// Each document has one fault among settings that are otherwise fine: "Ground" is known and only
// "Lava" is refused, and the clip planes 5 and 1 are both positive but in the wrong order. The
// name field becomes part of the test's name, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderComponentErrors,
    ::testing::Values(
        BadDocument{"UnknownShape", R"({"type": "MeshRenderer", "primitive": "Cube"})", "primitive"},
        BadDocument{"UnknownMaterial", R"({"type": "MeshRenderer", "materials": ["Ground", "Lava"]})",
                    "no material named 'Lava'"},
        BadDocument{"NoMeshLibrary", R"({"type": "MeshRenderer", "mesh": "Hero"})", "no mesh named 'Hero'"},
        BadDocument{"UnknownSprite", R"({"type": "SpriteRenderer", "sprite": "Heart"})", "no sprite named 'Heart'"},
        BadDocument{"ClipPlanes", R"({"type": "Camera", "nearClipPlane": 5, "farClipPlane": 1})", "0 < near < far"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
