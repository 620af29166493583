#include <gtest/gtest.h>

#include <string>

#include "app/GameAssets.h"
#include "app/RegisterAllComponents.h"
#include "data/catalogues/Catalogues.h"
#include "data/catalogues/DataTexture.h"
#include "data/catalogues/DataTextureSkin.h"
#include "data/catalogues/TemplateStorage.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneList.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "data/GameContent.h"

using namespace engine;

namespace {

// Every picture a catalogue names (icons, cell backgrounds, keys, coins, the forms' body
// textures) is one the game loads: a picture missing from the content fails here.
TEST(ShippedContentTest, EveryPictureTheCataloguesNameIsLoaded) {
    std::string assetError;
    const auto assets = GameAssets::Load(ICONRUSH_SOURCE_CONTENT, assetError);
    ASSERT_TRUE(assets) << assetError;
    CatalogueError catalogueError;
    const std::optional<Catalogues> catalogues =
        Catalogues::Load(std::string(ICONRUSH_SOURCE_CONTENT) + "/catalogues", catalogueError);
    ASSERT_TRUE(catalogues) << catalogueError.ToString();
    const DataTexture& t = *catalogues->dataTexture;
    std::vector<std::string> names = {t.IconCoin, t.IconCoinLuckyWheel};
    for (const auto* list : {&t.ListIconHats, &t.ListIconSkins, &t.ListIconPets, &t.ListIconSkills,
                             &t.ListSprBgItemShops, &t.ListIconSprKey})
        names.insert(names.end(), list->begin(), list->end());
    for (const auto& [skin, texture] : catalogues->dataTextureSkin->dictTextureSkin) names.push_back(texture);
    for (const std::string& name : names) EXPECT_NE(assets->sprites.Find(name), nullptr) << "no picture named " << name;
}

// The scene list the game ships: every entry loads with the game's registry.
TEST(ShippedContentTest, EverySceneInTheListLoads) {
    ComponentRegistry registry;
    std::string assetError;
    auto assets = GameAssets::Load(ICONRUSH_SOURCE_CONTENT, assetError);
    ASSERT_TRUE(assets) << assetError;
    RegisterAllComponents(registry, assets);
    SceneList list;
    ContentError error;
    ASSERT_TRUE(SceneList::Load(ICONRUSH_SOURCE_CONTENT, list, error)) << error.ToString();
    // Main scene, two bonus scenes, the tutorial, at least one normal level.
    ASSERT_GE(list.count(), 5);
    EXPECT_EQ(list.entry(0), "scenes/main.json");

    // The catalogues and templates the documents name, handed over as the program does.
    CatalogueError catalogueError;
    const std::optional<Catalogues> catalogues =
        Catalogues::Load(std::string(ICONRUSH_SOURCE_CONTENT) + "/catalogues", catalogueError);
    ASSERT_TRUE(catalogues) << catalogueError.ToString();
    TemplateLibrary templates(registry);
    GameContent::Set(&*catalogues, &templates, list.count());
    ASSERT_TRUE(templates.LoadFolder(std::string(ICONRUSH_SOURCE_CONTENT) + "/templates", error)) << error.ToString();

    Engine engine;
    std::string failure;
    const auto loader = list.MakeLoader(registry, &templates);
    engine.scenes().SetLoader([&](int index, Scene& scene, std::string& why) {
        const bool ok = loader(index, scene, why);
        if (!ok) failure += why + "\n";
        return ok;
    });
    for (int i = 0; i < list.count(); ++i) engine.scenes().LoadScene(i);
    EXPECT_TRUE(engine.scenes().ProcessRequests()) << failure;
    EXPECT_EQ(engine.scenes().sceneCount(), list.count());
    GameObject* main = engine.Find("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&main->scene(), engine.scenes().GetSceneByBuildIndex(0));
    EXPECT_NE(engine.FindWithTag("MainCamera"), nullptr);
    // The content storage of the main scene holds its skies, pets and effects.
    const TemplateStorage* storage = TemplateStorage::Instance();
    ASSERT_NE(storage, nullptr);
    EXPECT_FALSE(storage->skyboxes.empty());
    EXPECT_GE(storage->Pets.size(), 5u);
    for (const auto* effect : {&storage->FxCartoon, &storage->FxTeleport, &storage->FxSlow, &storage->FxSword,
                               &storage->FxFlame, &storage->FxLoot, &storage->FxSpeedup})
        EXPECT_TRUE(effect->IsValid());
    engine.scenes().UnloadAll();
    GameContent::Set(nullptr, nullptr, 0);
}

}  // namespace
