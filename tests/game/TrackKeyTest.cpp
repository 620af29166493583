// The key on the track: the hero takes it once per level, and three keys open the chest room
// when the lobby comes back.
#include "data/DataLevel.h"
#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "framework/LevelResult.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "obstacles/TrackKey.h"
#include "tests/game/SpineFixture.h"
#include "ui/PopupChestKey.h"
#include "ui/UiController.h"

namespace {

class TrackKeyTest : public SpineTest {
protected:
    // A key on the loaded level's track, started.
    TrackKey& PlaceKey() {
        engine::GameObject& object = LevelScene()->CreateObject("Key");
        object.SetTag("Key");
        TrackKey& key = object.AddComponent<TrackKey>();
        Step();
        return key;
    }
    int Keys() const { return game->Profile()->GetKey(); }
};

TEST_F(TrackKeyTest, TheHeroTakesTheLevelsKeyOnceAndTheThirdOpensTheChestRoomBackInTheLobby) {
    engine::Prefs::SetInt("KEY", 2);
    StartGame();
    EXPECT_FALSE(ui->PopupChestKey->IsShow());
    CharacterControll& hero = *Level()->Player.Get();

    TrackKey& key = PlaceKey();
    ASSERT_TRUE(key.IsWaiting());
    key.TakenBy(hero);
    EXPECT_EQ(Keys(), 3);
    EXPECT_FALSE(key.IsWaiting());
    EXPECT_FALSE(key.gameObject().activeSelf());
    EXPECT_TRUE(game->DataLevel().IsKeyCollected());
    EXPECT_EQ(engine::Prefs::GetString("DataLevel", ""), game->DataLevel().ToJson()) << "stored at once";
    key.TakenBy(hero);
    EXPECT_EQ(Keys(), 3) << "one key a level";

    // Lost: the same level again, its key already taken; the lobby opens the chest room.
    game->EndCurrentLevel(LevelResult::Lose);
    game->LoadLevel();
    Step(2);
    ASSERT_EQ(State(), GameState::LOBBY);
    EXPECT_TRUE(ui->PopupChestKey->IsShow());
    TrackKey& again = PlaceKey();
    EXPECT_FALSE(again.IsWaiting());
    EXPECT_FALSE(again.gameObject().activeSelf());
    again.TakenBy(*Level()->Player.Get());
    EXPECT_EQ(Keys(), 3);

    // Won: the next level's key is there to be taken.
    game->EndCurrentLevel(LevelResult::Win);
    EXPECT_FALSE(game->DataLevel().IsKeyCollected());
    game->LoadLevel();
    Step(2);
    EXPECT_TRUE(PlaceKey().IsWaiting());
}

}  // namespace
