// The first levels' hints on the shipped game: in turn (the hand until the player steers, the
// icons until the hero holds one, the lanes until it is in one), never over the hero, stored as
// seen so a later race shows none, and only on display levels 1 and 2.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/CameraController.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "tests/support/ShippedGame.h"
#include "ui/TutorialHints.h"
#include "ui/UiController.h"

namespace {

using testing_support::ShippedGame;

TutorialHints& Hints() { return *GameManager::Instance()->UiController()->GetComponent<TutorialHints>(); }

// The hero's feet and the shown hint's rectangle in window pixels (y down); whether they meet.
bool HintCoversHero() {
    GameManager& game = *GameManager::Instance();
    const CharacterControll* hero = game.CurrentLevelManager()->Player.Get();
    const engine::Camera& camera = *game.MainCamera()->Camera();
    engine::UiSystem& ui = engine::UiSystem::Get();
    const engine::Vec3 v = camera.WorldToViewportPoint(hero->transform().position());
    const engine::Vec2 feet(v.x * ui.screenSize().x, (1.0f - v.y) * ui.screenSize().y);
    for (const char* name : {"HintDrag", "HintIcons", "HintLanes"}) {
        engine::GameObject* panel = ui.FindWidget(name);
        if (!panel) continue;
        const std::optional<engine::Vec2> centre = ui.ScreenCenter(*panel);
        const engine::Vec2 half = panel->GetComponent<engine::RectTransform>()->sizeDelta * 0.5f *
                                  (ui.screenSize().y / 720.0f);  // the canvas matches 720 high at this size
        if (centre && std::abs(feet.x - centre->x) < half.x && std::abs(feet.y - centre->y) < half.y) return true;
    }
    return false;
}

TEST(TutorialHintsTest, TheHintsComeInTurnLeaveWhenMetStayClearOfTheHeroAndAreStoredAsSeen) {
    const testing_support::TempDir data;
    std::vector<int> order;
    {
        // A player who races: steers at once, takes icons, enters the first stage's lane.
        ShippedGame game(ShippedGame::Hero::Racing, data.path());
        ASSERT_TRUE(game.ok()) << game.why();
        EXPECT_EQ(engine::Prefs::GetInt(TutorialHints::kSeenKey, 0), 0);
        ASSERT_TRUE(game.StepUntil(GameState::IN_GAME));
        order.push_back(Hints().Showing());
        for (int frame = 0; frame < 60 * 60 && GameManager::Instance()->CurrentLevelManager()->Player->lv == 1; ++frame) {
            game.Step();
            if (order.back() != Hints().Showing()) order.push_back(Hints().Showing());
            ASSERT_FALSE(HintCoversHero()) << "frame " << frame << ", hint " << Hints().Showing();
        }
    }
    EXPECT_EQ(order, (std::vector<int>{TutorialHints::Drag, TutorialHints::Icons, TutorialHints::Lanes, 0}));
    // The next start on the same saved data: every hint was seen.
    ShippedGame again(ShippedGame::Hero::Idle, data.path());
    ASSERT_TRUE(again.ok()) << again.why();
    EXPECT_EQ(engine::Prefs::GetInt(TutorialHints::kSeenKey, 0), TutorialHints::Drag | TutorialHints::Icons | TutorialHints::Lanes);
    ASSERT_TRUE(again.StepUntil(GameState::IN_GAME));
    again.Step(60);
    EXPECT_EQ(Hints().Showing(), 0);
}

TEST(TutorialHintsTest, OnlyDisplayLevelsOneAndTwoShowHints) {
    for (const int display : {1, 2, 3, 10}) {
        SCOPED_TRACE(display);
        ShippedGame game;
        ASSERT_TRUE(game.ok()) << game.why();
        GameManager::Instance()->DataLevel().SetDisplayLevel(display);
        ASSERT_TRUE(game.StepUntil(GameState::IN_GAME));
        game.Step(30);
        EXPECT_EQ(Hints().Showing(), display <= TutorialHints::kLastHintLevel ? TutorialHints::Drag : 0);
        EXPECT_EQ(engine::UiSystem::Get().FindWidget("HintDrag") != nullptr, display <= TutorialHints::kLastHintLevel);
    }
}

}  // namespace
