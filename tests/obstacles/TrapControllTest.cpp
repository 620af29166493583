/*
 * Checks which lanes swap their walls' material when asked to fade. Every kind of lane gets the
 * same starting material, so a comparison of pointers afterwards tells a swapped wall from an
 * untouched one. The fade material comes from a storage component in the scene, and a second test
 * runs without that component.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/catalogues/TemplateStorage.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "obstacles/TrapControll.h"

namespace {

// Leaving a stage fades the walls of its high wall lanes, and only those.
TEST(TrapControllTest, OnlyHighWallLanesFade) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("level");
    TemplateStorage& storage = scene.CreateObject("Storage").AddComponent<TemplateStorage>();
    storage.Shader_Fade = "mat_fade";
    // One instance is shared by the meshes of all four kinds, so even an equal copy put in its
    // place would fail the check for lanes that must not fade.
    const auto own = std::make_shared<engine::Material>("Brick");

    for (typeTrap kind : {typeTrap::Water, typeTrap::Abyss, typeTrap::Wall, typeTrap::HighWall}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TrapControll& lane = scene.CreateObject("Lane").AddComponent<TrapControll>();
        lane.typeTrap = kind;
        for (int i = 0; i < 2; ++i) {
            auto& mesh = scene.CreateObject("Mesh").AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
            mesh.SetSharedMaterial(own);
            lane.List_Mesh.emplace_back(mesh);
        }
        lane.List_Mesh.emplace_back();  // a renderer gone with its object is skipped

        lane.Change_Shader_Fade();

        for (const auto& mesh : lane.List_Mesh) {
            // Skips the empty handle added above; the call under test had to get past it too.
            if (!mesh) continue;
            if (kind == typeTrap::HighWall) {
                ASSERT_NE(mesh->sharedMaterial(), nullptr);
                EXPECT_EQ(mesh->sharedMaterial()->name(), "mat_fade");
                EXPECT_EQ(mesh->sharedMaterial(), storage.FadeMaterial());  // one material for every wall
            } else {
                EXPECT_EQ(mesh->sharedMaterial(), own);
            }
        }
    }
}

// With no storage in the scene there is no fade material to take. The mesh was never given a
// material, so a null one afterwards shows that the call assigned nothing.
TEST(TrapControllTest, NoStorageLeavesTheWallsAsTheyAre) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("level");
    TrapControll& lane = scene.CreateObject("Lane").AddComponent<TrapControll>();
    lane.typeTrap = typeTrap::HighWall;
    auto& mesh = scene.CreateObject("Mesh").AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
    lane.List_Mesh.emplace_back(mesh);
    lane.Change_Shader_Fade();
    EXPECT_EQ(mesh.sharedMaterial(), nullptr);
}

}  // namespace
