// Which level scene the controller loads, and how the level record moves on.
#include <set>
#include <stdexcept>

#include "data/PlayerDataManager.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "data/GameContent.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "tests/game/SpineFixture.h"

namespace {

// Checks how a stored level record picks the scene to load and how a win, a loss or a finished
// special level changes that record. Record builds the inputs; tests that need a particular
// starting point write it to Prefs before StartGame, and the others change the running game's
// fields afterwards. The fixture's builtScenes lists the scenes in the order they were built,
// which shows what was really loaded. The highest level reached is stored apart from the record
// and decides whether the next level is a new one or a draw from the replay cycle.
DataLevel Record(int level, LevelType type = LevelType::NormalLevel, int displayLevel = 1) {
    DataLevel record;
    record.SetLevel(level);
    record.SetLevelType(type);
    record.SetDisplayLevel(displayLevel);
    return record;
}

class LevelProgressionTest : public SpineTest {};

TEST_F(LevelProgressionTest, FirstRunLoadsSceneFourAndReachesTheLobby) {
    StartGame();
    ASSERT_FALSE(builtScenes.empty());
    // The main scene, 0, comes first and the level scene is loaded beside it.
    EXPECT_EQ(builtScenes.front(), 0);
    ASSERT_EQ(builtScenes.size(), 2u);
    EXPECT_EQ(builtScenes[1], 4);
    EXPECT_EQ(game->DataLevel(), DataLevel());
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(State(), GameState::LOBBY);
    EXPECT_FALSE(game->IsLevelLoading());
}

TEST_F(LevelProgressionTest, StoredRecordChoosesTheScene) {
    // The record has to be in Prefs before the start, since the first level is chosen from it.
    // Normal level 1 is scene 4, so level 3 is scene 6.
    engine::Prefs::SetString("DataLevel", Record(3, LevelType::NormalLevel, 3).ToJson());
    StartGame();
    ASSERT_EQ(builtScenes.size(), 2u);
    EXPECT_EQ(builtScenes[1], 6);
}

TEST_F(LevelProgressionTest, BuildIndexByKind) {
    StartGame();
    struct Case {
        DataLevel record;
        int index;
    } cases[] = {
        {Record(1), 4}, {Record(5), 8}, {Record(1, LevelType::Tutorial), 3},
        {Record(1, LevelType::Bonus), 1}, {Record(2, LevelType::Bonus), 2},
    };
    // Each kind has its own stretch of the scene list: bonus levels at 1 and 2, the tutorial at 3,
    // normal levels from 4. Normal level 5 is therefore 4 + 5 - 1 = 8.
    for (auto& c : cases) EXPECT_EQ(game->GetCurrentLevelBuildIndex(c.record), c.index) << c.record.ToString();
}

TEST_F(LevelProgressionTest, ARecordOfNoKnownKindIsOutOfRange) {
    StartGame();
    // The cast makes a value that matches none of the kinds used here; both calls must throw
    // instead of falling back to a normal level.
    DataLevel record = Record(1, static_cast<LevelType>(7));
    EXPECT_THROW(game->GetCurrentLevelBuildIndex(record), std::out_of_range);
    EXPECT_THROW(game->IncreaseLevel(record), std::out_of_range);
}

TEST_F(LevelProgressionTest, NoLevelScenesIsLoggedAndAnswersMinusOne) {
    StartGame();
    // The scene list is cut down only after the start, because starting the game needs a level
    // scene to load.
    game->levelStartIndex = 0;
    DataLevel record = Record(0);
    sceneCount = 1;
    GameContent::Set(&catalogues, templates.get(), 1);
    // The capture begins just before the call, so the message found must come from it and not from
    // the start-up.
    testing_support::LogCapture log;
    EXPECT_EQ(game->GetCurrentLevelBuildIndex(record), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There are no level scenes!"));
}

TEST_F(LevelProgressionTest, ReadingTheLevelWhileNoneIsReadyLogsTheError) {
    StartGame(1);  // the main scene has started; its first level is still loading
    EXPECT_TRUE(game->IsLevelLoading());
    testing_support::LogCapture log;
    EXPECT_EQ(game->CurrentLevelManager(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Level 1 does not have a LevelManager or Level has not been loaded!"));
}

TEST_F(LevelProgressionTest, WinningAdvancesAndStoresTheRecord) {
    StartGame();
    game->EndCurrentLevel(LevelResult::Win);
    EXPECT_EQ(State(), GameState::END_GAME);
    EXPECT_EQ(game->DataLevel().Level(), 2);
    EXPECT_EQ(game->DataLevel().DisplayLevel(), 2);
    EXPECT_EQ(data->GetMaxLevelReached(), 2);
    // The new record is stored as part of ending the level, before the next one is loaded.
    EXPECT_EQ(engine::Prefs::GetString("DataLevel", ""), game->DataLevel().ToJson());

    // Loading follows the record that the win has just moved on: level 2 is scene 5. The two steps
    // let the load finish and the lobby open.
    game->LoadLevel();
    Step(2);
    EXPECT_EQ(builtScenes.back(), 5);
    EXPECT_EQ(State(), GameState::LOBBY);
    // The previous level scene was unloaded: one level beside the main scene.
    EXPECT_EQ(engine->scenes().sceneCount(), 2);
}

TEST_F(LevelProgressionTest, LosingKeepsTheRecordAndReloadsTheSameLevel) {
    engine::Prefs::SetString("DataLevel", Record(2, LevelType::NormalLevel, 2).ToJson());
    StartGame();
    // Both the stored text and the record in memory are copied before the loss, so a change to
    // either is noticed.
    const std::string stored = engine::Prefs::GetString("DataLevel", "");
    const DataLevel before = game->DataLevel();
    game->EndCurrentLevel(LevelResult::Lose);
    EXPECT_EQ(game->DataLevel(), before);
    EXPECT_EQ(engine::Prefs::GetString("DataLevel", ""), stored);
    game->LoadLevel();
    Step(2);
    EXPECT_EQ(builtScenes.back(), 5);
    EXPECT_EQ(builtScenes.back(), builtScenes[1]);
}

// Scene list of 9: normal levels 1 … 5 (scenes 4 … 8); the cycle runs over loopLevelMin … 5.
TEST_F(LevelProgressionTest, ReplayCycleHasNoRepeatsWithinACycle) {
    StartGame();
    // 9 scenes less the 4 before the first normal level leaves 5, which is also the number of the
    // last normal level.
    const int count = sceneCount - game->levelStartIndex;
    struct Case {
        int loopLevelMin;
        int cycleLength;
    } cases[] = {{5, 1}, {3, 3}, {1, 5}};
    for (const auto& c : cases) {
        game->loopLevelMin = c.loopLevelMin;
        // With every normal level reached there is no new one to hand out, so the next level must
        // be drawn from the cycle.
        data->SetMaxLevelReached(count);
        for (int cycle = 0; cycle < 3; ++cycle) {
            std::set<int> drawn;
            for (int i = 0; i < c.cycleLength; ++i) {
                const int next = game->GetNextNormalLevel();
                EXPECT_GE(next, c.loopLevelMin);
                EXPECT_LE(next, count);
                // The insert reports false for a level already drawn in this cycle.
                EXPECT_TRUE(drawn.insert(next).second) << "level " << next << " repeated in a cycle";
            }
            EXPECT_EQ(static_cast<int>(drawn.size()), c.cycleLength);
            // The last draw empties the list, so the next cycle starts full. This also lets
            // loopLevelMin change between cases without leftovers from the old range.
            EXPECT_TRUE(game->LoopLevels().empty());
        }
    }
}

TEST_F(LevelProgressionTest, WinningTheLastLevelDrawsFromTheCycle) {
    engine::Prefs::SetString("DataLevel", Record(5, LevelType::NormalLevel, 5).ToJson());
    StartGame();
    engine::Prefs::SetInt("DataMaxLevelReached", 5);
    game->loopLevelMin = 2;
    std::set<int> levels;
    // Four wins use up the cycle of 2 to 5 exactly, so each level turns up once in whatever order
    // it is drawn.
    for (int win = 0; win < 4; ++win) {
        game->EndCurrentLevel(LevelResult::Win);
        levels.insert(game->DataLevel().Level());
    }
    EXPECT_EQ(levels, (std::set<int>{2, 3, 4, 5}));
    // The displayed number goes on counting through replays, 5 + 4 = 9, while the highest level
    // reached stays at 5.
    EXPECT_EQ(game->DataLevel().DisplayLevel(), 9);
    EXPECT_EQ(engine::Prefs::GetInt("DataMaxLevelReached", 0), 5);
}

// Up to the last normal level (5) every level is played in turn; only then does the cycle start.
TEST_F(LevelProgressionTest, UnplayedLevelsComeBeforeTheCycle) {
    StartGame();
    game->loopLevelMin = 1;  // a cycle drawn by mistake would leave four levels in it
    for (int reached : {3, 4}) {
        // Reaching 3 must give 4, and reaching 4 must give 5, the last level before replays begin.
        data->SetMaxLevelReached(reached);
        EXPECT_EQ(game->GetNextNormalLevel(), reached + 1) << "max reached " << reached;
        EXPECT_TRUE(game->LoopLevels().empty());
    }
}

TEST_F(LevelProgressionTest, TutorialAndBonusRecordsBecomeNormal) {
    StartGame();
    // The last tutorial scene (3) leads to normal level 1.
    DataLevel tutorial = Record(1, LevelType::Tutorial, 1);
    game->IncreaseLevel(tutorial);
    EXPECT_EQ(tutorial.LevelType(), LevelType::NormalLevel);
    EXPECT_EQ(tutorial.Level(), 1);
    // The displayed number moves on even though the level number is still 1, because the kind has
    // changed.
    EXPECT_EQ(tutorial.DisplayLevel(), 2);

    // Two different steps show which one is used: index 0 selects the 5 expected as the count to
    // the next bonus.
    game->bonusStepInterstitial = {5, 8};
    DataLevel bonus = Record(2, LevelType::Bonus, 4);
    // The return to normal levels goes by the highest level reached, so 2 here leads to level 3.
    data->SetMaxLevelReached(2);
    game->IncreaseLevel(bonus);
    EXPECT_EQ(bonus.LevelType(), LevelType::NormalLevel);
    EXPECT_EQ(bonus.Level(), 3);
    EXPECT_EQ(bonus.BonusStepInterstitialIndex(), 0);
    EXPECT_EQ(bonus.LevelCountToBonus(), 5);
    EXPECT_FALSE(bonus.IsKeyCollected());
}

}  // namespace
