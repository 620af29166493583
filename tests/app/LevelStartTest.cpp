/*
 * Starts the shipped game on level 5 and checks that the lobby and the top bar both read LEVEL 5:
 * the level is applied first, the game is then stepped into the lobby, and the widgets are looked
 * up by path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/LevelStart.h"
#include "data/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/GameState.h"
#include "game/GameManager.h"
#include "tests/support/ShippedGame.h"

namespace {

// --level N: the lobby that greets the chosen level and the top bar over its race name it.
TEST(LevelStartTest, TheLobbyAndTheTopBarNameTheChosenLevel) {
    testing_support::ShippedGame game;
    ASSERT_TRUE(game.ok()) << game.why();
    std::string error;
    ASSERT_TRUE(LevelStart::Apply(*GameManager::Instance(), *GameContent::dataGame(), 5, error)) << error;
    ASSERT_TRUE(game.StepUntil(GameState::LOBBY));
    game.Step(2);
    engine::GameObject* caption = engine::UiSystem::Get().FindWidget("UiMainLobby/txtCurentLevel");
    // Fatal, because the caption is dereferenced right after; a missing widget ends the test here.
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<engine::Text>()->text, "LEVEL 5");
    engine::GameObject* top = engine::UiSystem::Get().FindWidget("UiTop/Level_Text");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetComponent<engine::Text>()->text, "LEVEL 5");
}

}  // namespace
