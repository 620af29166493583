#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/BotControll.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "platform/AdNetwork.h"
#include "platform/HouseAdNetwork.h"
#include "tests/support/ShippedGame.h"

// A full-screen ad covers a running race as it would on a phone, where the app pauses behind
// it: no game time passes while it shows, so the race goes on exactly where it was.
namespace {

using testing_support::ShippedGame;

std::vector<engine::Vec3> RacerPositions() {
    std::vector<engine::Vec3> at;
    const LevelManager* level = GameManager::Instance() ? GameManager::Instance()->CurrentLevelManager() : nullptr;
    if (!level) return at;
    if (const CharacterControll* hero = level->Player.Get()) at.push_back(hero->transform().position());
    for (const auto& bot : level->Bots)
        if (const BotControll* b = bot.Get()) at.push_back(b->transform().position());
    return at;
}

bool AdShowing() {
    const auto* house = dynamic_cast<const platform::HouseAdNetwork*>(&platform::AdNetwork::Current());
    return house && !house->showingPlacement().empty();
}

// Levels 13 and 24 with the hero standing still: the bots race past the first in-race
// interstitial (30 s in). The same racer positions at the end of the frame the ad comes up
// and at the end of the frame it goes; the race's clock stood still too; then they run on.
TEST(FullScreenAdTest, TheRaceStandsStillWhileAnInterstitialCoversIt) {
    ShippedGame game;
    ASSERT_TRUE(game.ok()) << game.why();
    for (const int scene : {4 + 12, game.sceneCount() - 1}) {
        SCOPED_TRACE(game.sceneName(scene));
        ASSERT_TRUE(game.PlayScene(scene));
        int frames = 0;
        while (!AdShowing() && game.In(GameState::IN_GAME) && frames++ < 40 * 60) game.Step();
        ASSERT_TRUE(AdShowing()) << "no interstitial came up during the race";
        ASSERT_TRUE(game.In(GameState::IN_GAME));
        const std::vector<engine::Vec3> opened = RacerPositions();
        const double openedAt = engine::Time::time;
        ASSERT_GE(opened.size(), 2u);
        EXPECT_TRUE(engine::InputSystem::Get().held());
        // The stick pushed hard while the ad shows: it reaches nothing.
        engine::InputSystem::Get().Find("Joystick").SetAxes(1.0f, 1.0f);
        int shown = 0;
        while (AdShowing() && shown++ < 60 * 60) game.Step();
        ASSERT_FALSE(AdShowing());
        EXPECT_GT(shown, 1);
        engine::InputSystem::Get().Find("Joystick").SetAxes(0.0f, 0.0f);
        const std::vector<engine::Vec3> closed = RacerPositions();
        ASSERT_EQ(closed.size(), opened.size());
        for (std::size_t i = 0; i < opened.size(); ++i) {
            EXPECT_EQ(closed[i].x, opened[i].x) << "racer " << i;
            EXPECT_EQ(closed[i].y, opened[i].y) << "racer " << i;
            EXPECT_EQ(closed[i].z, opened[i].z) << "racer " << i;
        }
        EXPECT_EQ(engine::Time::time, openedAt);
        EXPECT_FALSE(engine::InputSystem::Get().held());
        game.Step(60);
        EXPECT_NE(RacerPositions(), closed) << "the race did not go on after the ad";
    }
}

}  // namespace
