// The per-level difficulty the controller writes into the shared tuning record.
#include "data/catalogues/DataGame.h"
#include "game/GameManager.h"
#include "tests/game/SpineFixture.h"

namespace {

// A snapshot of the six tuning fields. The tables below fill it by position, so reordering the
// fields would silently change their meaning.
struct Tuning {
    int HeartBoss;
    int HeartPlayer;
    float TimeBossHit;
    float Rate_Find_Player;
    int Rate_Find_True_Bridge;
    int Rate_Find_When_Has_Weapon;
};

Tuning Read(const DataGame& g) {
    return {g.HeartBoss, g.HeartPlayer, g.TimeBossHit, g.Rate_Find_Player, g.Rate_Find_True_Bridge,
            g.Rate_Find_When_Has_Weapon};
}

void Write(DataGame& g, const Tuning& t) {
    g.HeartBoss = t.HeartBoss;
    g.HeartPlayer = t.HeartPlayer;
    g.TimeBossHit = t.TimeBossHit;
    g.Rate_Find_Player = t.Rate_Find_Player;
    g.Rate_Find_True_Bridge = t.Rate_Find_True_Bridge;
    g.Rate_Find_When_Has_Weapon = t.Rate_Find_When_Has_Weapon;
}

class DifficultyTest : public SpineTest {
protected:
    // Runs one level's setup on a known starting record and returns the outcome. StartGame must
    // come first, because game is used here.
    Tuning Apply(int displayLevel, const Tuning& before) {
        Write(*catalogues.dataGame, before);
        game->DataLevel().SetDisplayLevel(displayLevel);
        game->Init_Setting_Lv();
        return Read(*catalogues.dataGame);
    }
};

void ExpectTuning(const Tuning& actual, const Tuning& expected, int displayLevel) {
    SCOPED_TRACE("display level " + std::to_string(displayLevel));
    EXPECT_EQ(actual.HeartBoss, expected.HeartBoss);
    EXPECT_EQ(actual.HeartPlayer, expected.HeartPlayer);
    EXPECT_FLOAT_EQ(actual.TimeBossHit, expected.TimeBossHit);
    EXPECT_FLOAT_EQ(actual.Rate_Find_Player, expected.Rate_Find_Player);
    EXPECT_EQ(actual.Rate_Find_True_Bridge, expected.Rate_Find_True_Bridge);
    EXPECT_EQ(actual.Rate_Find_When_Has_Weapon, expected.Rate_Find_When_Has_Weapon);
}

TEST_F(DifficultyTest, FixedValuesOfTheTableLevels) {
    StartGame();
    // Odd starting values make an untouched column visible. For level 2 the rates grow to 41, 46
    // and 36, then the table puts 11 and 40 over the first two; level 4 has no overrides and shows
    // the growth alone.
    const Tuning before{777, 666, 90.0f, 40.0f, 45, 35};
    struct Case {
        int d;
        Tuning expected;
    } cases[] = {
        // Level 1 resets the boss and the bot rates.
        {1, {1000, 1000, 100.0f, 30.0f, 10, 30}},
        // The others first grow the rates by one, then the table overrides its columns.
        {2, {777, 666, 90.0f, 11.0f, 40, 36}},
        {3, {777, 666, 90.0f, 20.0f, 50, 36}},
        {5, {777, 666, 80.0f, 30.0f, 60, 36}},
        {10, {777, 666, 65.0f, 41.0f, 46, 36}},
        {15, {777, 666, 55.0f, 41.0f, 46, 36}},
        {4, {777, 666, 90.0f, 41.0f, 46, 36}},
    };
    for (const auto& c : cases) ExpectTuning(Apply(c.d, before), c.expected, c.d);
}

TEST_F(DifficultyTest, GrowthStopsAtTheCaps) {
    StartGame();
    // The caps are 50, 80 and 50. In the last row 50.5 is already above its cap and stays, while
    // 79 and 49 still grow.
    struct Case {
        Tuning before;
        Tuning expected;
    } cases[] = {
        // At the cap a rate still grows once (the test is "at most").
        {{1, 1, 50.0f, 50.0f, 80, 50}, {1, 1, 50.0f, 51.0f, 81, 51}},
        {{1, 1, 50.0f, 51.0f, 81, 51}, {1, 1, 50.0f, 51.0f, 81, 51}},
        {{1, 1, 50.0f, 50.5f, 79, 49}, {1, 1, 50.0f, 50.5f, 80, 50}},
    };
    // Level 7 has no table entry, so only the growth acts.
    for (const auto& c : cases) ExpectTuning(Apply(7, c.before), c.expected, 7);
}

TEST_F(DifficultyTest, ChangesAccumulateFromLevelToLevel) {
    StartGame();
    // Level 1 sets the last rate to 30 and no later level overrides it, so seven steps bring it to
    // 37. The other two are last set by level 5, to 30 and 60, and gain three.
    Write(*catalogues.dataGame, {0, 0, 0.0f, 0.0f, 0, 0});
    for (int d = 1; d <= 8; ++d) {
        game->DataLevel().SetDisplayLevel(d);
        game->Init_Setting_Lv();
    }
    // 1 resets; 2, 3, 5 override; 6, 7, 8 each add one.
    ExpectTuning(Read(*catalogues.dataGame), {1000, 1000, 80.0f, 33.0f, 63, 37}, 8);
}

TEST_F(DifficultyTest, TheLevelReadyAppliesItsDifficulty) {
    // Zeros written before the start show that the values come from the level becoming ready,
    // without a direct call to Init_Setting_Lv.
    Write(*catalogues.dataGame, {0, 0, 0.0f, 0.0f, 0, 0});
    StartGame();
    ExpectTuning(Read(*catalogues.dataGame), {1000, 1000, 100.0f, 30.0f, 10, 30}, 1);
}

}  // namespace
