// Every level scene the game ships carries its navigation mesh baked by the level generator,
// and the game, loading the level, finds it made from the very geometry it has: it loads the
// mesh instead of baking one.
#include <gtest/gtest.h>

#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "tests/support/ShippedGame.h"

namespace {

using testing_support::ShippedGame;

TEST(ShippedLevelNavMeshTest, EveryLevelLoadsItsBakedMeshInsteadOfBaking) {
    ShippedGame game;
    ASSERT_TRUE(game.ok()) << game.why();
    auto& scenes = game.engine().scenes();
    game.Step(2);  // the controller has loaded its first level
    for (int level = 1; level < game.sceneCount(); ++level) {
        SCOPED_TRACE(game.sceneName(level));
        if (game.loadedLevel() >= 0) scenes.UnloadScene(game.loadedLevel());
        scenes.LoadScene(level);
        game.Step(2);
        ASSERT_EQ(game.loadedLevel(), level);
        const auto surfaces = game.engine().FindObjectsOfType<engine::NavSurface>();
        ASSERT_EQ(surfaces.size(), 1u);
        EXPECT_FALSE(surfaces[0]->bakedMesh().empty());
        EXPECT_TRUE(surfaces[0]->loadedBakedMesh());
        EXPECT_GT(surfaces[0]->polygonCount(), 0);
        EXPECT_TRUE(game.engine().System<engine::NavWorld>().hasNavMesh());
    }
}

}  // namespace
