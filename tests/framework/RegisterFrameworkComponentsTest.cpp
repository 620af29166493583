// Every decoration, effect and pool component can be placed by a content document, with its
// settings; a setting out of its range names itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/AutoDestructor.h"
#include "framework/AutoDestructorFX.h"
#include "framework/AutoRandomValue.h"
#include "framework/AutoScrollUV.h"
#include "framework/CooldownSprite.h"
#include "framework/Jumper.h"
#include "framework/MaterialModifier.h"
#include "framework/MaterialValueModifier.h"
#include "framework/ObstacleAnimation.h"
#include "framework/PoolMember.h"
#include "framework/PresetPositioner.h"
#include "framework/RandomActive.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/Spinner.h"
#include "framework/WeightAdjustor.h"

namespace {

// Loads small JSON documents through the real content loader and reads the resulting component
// fields back. The registry is filled before each test, and every Build replaces the scene.
class RegisterFrameworkComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterFrameworkComponents(registry); }

    // Builds the objects into a dormant scene (nothing wakes); the error text when refused.
    bool Build(const std::string& objects, std::string* why = nullptr) {
        // The former scene is destroyed here, so pointers taken from it with Get are no longer
        // valid.
        scene = std::make_unique<engine::Scene>("dormant", -1);
        engine::ContentError error;
        // The caller passes only the objects, separated by commas; the enclosing "objects" array
        // is added here.
        const bool ok = engine::ContentLoader(registry).BuildScene({"decor.json", R"({"objects": [)" + objects + "]}"},
                                                                   *scene, error);
        // Written on success too, so the return value, not the text, tells whether the build
        // worked.
        if (why) *why = error.ToString();
        return ok;
    }
    template <class T>
    T* Get(const std::string& name) const {
        // Needs an earlier Build, as the scene is null until then. The first object with the name
        // decides the result, even if a later one of the same name has the component.
        for (const auto& object : scene->objects())
            if (object && object->name() == name) return object->GetComponent<T>();
        return nullptr;
    }

    engine::ComponentRegistry registry;
    engine::Engine engine;
    // Declared last, so it is destroyed first, while the engine and the registry still exist.
    std::unique_ptr<engine::Scene> scene;
};

TEST_F(RegisterFrameworkComponentsTest, EveryComponentIsPlacedWithItsSettings) {
    std::string why;
    // Object "a" refers to "b" and "c" before they are declared, so this also covers references to
    // later objects. The "name" entries are needed because Get searches by name.
    ASSERT_TRUE(Build(R"(
      {"id": "a", "name": "a", "components": [
        {"type": "RandomActive", "gameObjects": ["b", "c"]},
        {"type": "Spinner", "rotationSpeed": [0, 90, 10]},
        {"type": "MaterialModifier", "isRandom": false, "mainColor": [1, 0.5, 0.25, 1]},
        {"type": "MaterialValueModifier", "targetMaterialSlot": 1, "propertyName": "_Glow", "valueMin": 0.2,
         "valueMax": 0.8, "speed": 0.05},
        {"type": "AutoScrollUV", "propertyName": "_MainTex", "scrollSpeed": [0, 0.25]},
        {"type": "PresetPositioner", "presetPosition": [1, 2, 3], "canSet": true, "isLocally": false},
        {"type": "ObstacleAnimation", "speed": 0.5, "strength": 4},
        {"type": "Jumper", "shadow": "b", "jumpHeight": 1.5, "time": 0.4},
        {"type": "AutoDestructor", "timeDestroy": 0.7, "isPutToPool": false, "typeDestroy": "Destroy"},
        {"type": "AutoDestructorFX"},
        {"type": "PoolMember"}]},
      {"id": "b", "name": "b", "parent": "a", "components": [
        {"type": "CooldownSprite"},
        {"type": "WeightAdjustor", "layerIndexLeg": 1, "stateName": "Run"},
        {"type": "AutoRandomValue", "valueParameter": "Idle", "minValue": 1, "maxValue": 3, "stopValue": 0,
         "transitionParameter": "Fidget", "percentCompleteBeforeCallTrigger": 0.5, "stateName": "Idle"}]},
      {"id": "c", "name": "c", "parent": "a"})",
                      &why))
        << why;
    ASSERT_NE(Get<RandomActive>("a"), nullptr);
    // Checks that both list entries arrived, not which objects they point to.
    EXPECT_EQ(Get<RandomActive>("a")->gameObjects.size(), 2u);
    EXPECT_EQ(Get<Spinner>("a")->rotationSpeed, engine::Vec3(0, 90, 10));
    EXPECT_FALSE(Get<MaterialModifier>("a")->isRandom);
    // Exact comparison works because 1, 0.5 and 0.25 have exact binary forms. A value such as 0.8
    // has none, hence the float comparison for valueMax below.
    EXPECT_EQ(Get<MaterialModifier>("a")->mainColor, engine::Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(Get<MaterialValueModifier>("a")->targetMaterialSlot, 1);
    EXPECT_EQ(Get<MaterialValueModifier>("a")->propertyName, "_Glow");
    EXPECT_FLOAT_EQ(Get<MaterialValueModifier>("a")->valueMax, 0.8f);
    EXPECT_EQ(Get<AutoScrollUV>("a")->scrollSpeed, engine::Vec2(0, 0.25f));
    EXPECT_TRUE(Get<PresetPositioner>("a")->canSet);
    EXPECT_FALSE(Get<PresetPositioner>("a")->isLocally);
    EXPECT_FLOAT_EQ(Get<ObstacleAnimation>("a")->strength, 4.0f);
    EXPECT_FLOAT_EQ(Get<Jumper>("a")->jumpHeight, 1.5f);
    // The shadow was given as "b"; a non-null result shows that the reference was resolved to an
    // object.
    EXPECT_NE(Get<Jumper>("a")->shadow.Get(), nullptr);
    EXPECT_FLOAT_EQ(Get<AutoDestructor>("a")->timeDestroy, 0.7f);
    // The document gives this setting as text, which must map to the enum value.
    EXPECT_EQ(Get<AutoDestructor>("a")->typeDestroy, AutoDestructor::TypeDestroy::Destroy);
    EXPECT_NE(Get<AutoDestructorFX>("a"), nullptr);
    EXPECT_NE(Get<PoolMember>("a"), nullptr);
    EXPECT_NE(Get<CooldownSprite>("b"), nullptr);
    EXPECT_EQ(Get<WeightAdjustor>("b")->layerIndexLeg, 1);
    EXPECT_EQ(Get<AutoRandomValue>("b")->maxValue, 3);
    EXPECT_EQ(Get<AutoRandomValue>("b")->transitionParameter, "Fidget");
}

TEST_F(RegisterFrameworkComponentsTest, SettingsOutOfTheirRangeAreRefusedByName) {
    // Each entry has one bad setting and the field the error must name. When a minimum exceeds its
    // maximum, the maximum is blamed: valueMin 2 with valueMax 1 reports valueMax.
    struct Case {
        const char* component;
        const char* field;
    } cases[] = {
        {R"({"type": "Jumper", "time": 0})", "time"},
        {R"({"type": "AutoDestructor", "timeDestroy": -1})", "timeDestroy"},
        {R"({"type": "AutoDestructor", "typeDestroy": "Vanish"})", "typeDestroy"},
        {R"({"type": "MaterialValueModifier", "valueMin": 2, "valueMax": 1})", "valueMax"},
        {R"({"type": "AutoRandomValue", "minValue": 3, "maxValue": 1})", "maxValue"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message from an earlier one cannot satisfy the search.
        std::string why;
        EXPECT_FALSE(Build(std::string(R"({"id": "a", "components": [)") + c.component + "]}", &why)) << c.component;
        // Only the field name is looked for, so the wording of the message may change freely.
        EXPECT_NE(why.find(c.field), std::string::npos) << why;
    }
}

}  // namespace
