/*
 * Checks which value a renderer draws with: one from its property block if the block has it,
 * otherwise the material's, where the material is either shared or a copy of the renderer's own.
 * MakeRenderer gives its renderers the same red material, so a test can change one renderer and
 * see through another, or through the shared material, whether the change leaked. The last test
 * covers the property keys that blocks and materials are looked up by.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

const int kColor = Shader::PropertyToID("_Color");
const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kGreen(0, 1, 0, 1);

class MaterialTest : public ::testing::Test {
protected:
    MeshRenderer& MakeRenderer(const char* name) {
        MeshRenderer& r = scene.CreateObject(name).AddComponent<MeshRenderer>(PrimitiveType::Box);
        r.SetSharedMaterial(shared);
        return r;
    }

    Engine engine;
    Scene& scene = engine.scenes().CreateScene("test");
    // The lambda is called on the spot so that the material is already red when it is stored. Each
    // test gets a new fixture and with it a new material, so recolouring it in one test can't
    // reach the next.
    std::shared_ptr<Material> shared = [] {
        auto m = std::make_shared<Material>("Ground");
        m->SetColor(kRed);
        return m;
    }();
};

TEST_F(MaterialTest, PropertyBlockOverridesTheMaterialColourForOneRenderer) {
    MeshRenderer& a = MakeRenderer("a");
    MeshRenderer& b = MakeRenderer("b");
    auto texture = std::make_shared<Texture>("skin", "textures/skin.png", 64, 64);

    MaterialPropertyBlock block;
    block.SetColor(kColor, kBlue);
    // Set by name here and read back by Material::kMainTexId below; both forms must lead to the
    // same key.
    block.SetTexture("_MainTex", texture);
    a.SetPropertyBlock(block);

    EXPECT_EQ(a.ResolveColor(kColor), kBlue);
    EXPECT_EQ(a.ResolveTexture(Material::kMainTexId), texture);
    EXPECT_EQ(b.ResolveColor(kColor), kRed);
    EXPECT_EQ(shared->color(), kRed);
    EXPECT_FALSE(a.IsInstance(0));  // no copy was made

    // A value the block lacks comes from the material; an empty block removes the overrides.
    shared->SetFloat("_Glossiness", 0.4f);
    // The float was added to the material after the block was set, so the fallback has to be
    // looked up at the time of the call.
    EXPECT_FLOAT_EQ(a.ResolveFloat(Shader::PropertyToID("_Glossiness")), 0.4f);
    MaterialPropertyBlock readBack;
    a.GetPropertyBlock(readBack);
    EXPECT_EQ(readBack.GetColor(kColor), kBlue);
    a.SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(a.HasPropertyBlock());
    EXPECT_EQ(a.ResolveColor(kColor), kRed);
}

TEST_F(MaterialTest, MaterialMakesACopyOnFirstUseAndLeavesTheSharedOneAlone) {
    MeshRenderer& a = MakeRenderer("a");
    MeshRenderer& b = MakeRenderer("b");

    Material& own = a.material();
    own.SetColor(kGreen);
    // Comparing addresses shows that a second call returns the same copy. A new copy each time
    // would lose the green set through the first.
    EXPECT_EQ(&a.material(), &own);  // made once
    EXPECT_TRUE(a.IsInstance(0));
    EXPECT_EQ(own.name(), "Ground (Instance)");
    EXPECT_EQ(a.ResolveColor(kColor), kGreen);
    EXPECT_EQ(shared->color(), kRed);
    EXPECT_EQ(b.ResolveColor(kColor), kRed);
    EXPECT_EQ(b.sharedMaterial(), shared);

    // Editing the shared material reaches everyone still using it.
    shared->SetColor(kBlue);
    EXPECT_EQ(b.ResolveColor(kColor), kBlue);
    EXPECT_EQ(a.ResolveColor(kColor), kGreen);

    // Setting a shared material drops the copy.
    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.IsInstance(0));
    // Blue, not the red it started with: the shared material was edited while this renderer had
    // its own copy.
    EXPECT_EQ(a.ResolveColor(kColor), kBlue);
}

TEST_F(MaterialTest, CloneSharesMaterialsUntilItAsksForItsOwn) {
    MeshRenderer& a = MakeRenderer("a");
    auto* copy = engine.Instantiate(a.gameObject(), scene).GetComponent<MeshRenderer>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->sharedMaterial(), shared);
    // The clone starts with the same pointer, so a write that went through to it would turn the
    // original renderer green as well.
    copy->material().SetColor(kGreen);
    EXPECT_EQ(shared->color(), kRed);
    EXPECT_EQ(a.ResolveColor(kColor), kRed);
}

TEST_F(MaterialTest, SlotsAndDefaults) {
    MeshRenderer& r = scene.CreateObject("r").AddComponent<MeshRenderer>(PrimitiveType::Sphere);
    // An empty slot gives null here, while material() below supplies a white default instead.
    EXPECT_EQ(r.materialAt(0), nullptr);
    Material& m = r.material();  // a default material when there is none
    EXPECT_EQ(m.color(), Color(1.0f));
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_EQ(m.mainTextureScale(), Vec2(1, 1));
    // A missing float reads as 0, so the value alone can't tell "missing" from "set to 0";
    // HasProperty can answer that for a key.
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);

    auto second = std::make_shared<Material>("Outline");
    r.SetSharedMaterials({shared, second});
    ASSERT_EQ(r.materialCount(), 2);
    // materialAt hands out the renderer's own copy, as material() does: the offset reads back
    // through a second call, while the material passed in keeps its zero offset.
    r.materialAt(1)->SetTextureOffset("_MainTex", Vec2(0.5f, 0.25f));
    EXPECT_EQ(r.materialAt(1)->GetTextureOffset(Material::kMainTexId), Vec2(0.5f, 0.25f));
    EXPECT_EQ(second->mainTextureOffset(), Vec2(0.0f));
    // Slots count from 0, so with two materials the index 2 is already past the end and gives
    // null.
    EXPECT_EQ(r.materialAt(2), nullptr);
}

TEST(ShaderTest, PropertyKeysAreStableAndDistinct) {
    // Compiles only while PropertyToID can be evaluated at compile time.
    static_assert(Shader::PropertyToID("_Color") == Material::kColorId);
    // Pins one key to a fixed value, so a change in how keys are computed fails here. The value is
    // above the largest int, hence the cast; as an int the key is negative.
    EXPECT_EQ(Shader::PropertyToID("a"), static_cast<int>(0xE40C292Cu));
    EXPECT_NE(Shader::PropertyToID("_Color"), Shader::PropertyToID("_EmissionColor"));
    Material m;
    m.SetColor("_EmissionColor", Color(0.5f));
    EXPECT_EQ(m.GetColor(Shader::PropertyToID("_EmissionColor")), Color(0.5f));
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
}

}  // namespace
