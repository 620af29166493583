/*
 * Starts the built executable as a child process in a temporary folder and judges it by its exit
 * code, its error text and the JSON lines it prints. Run puts the shared flags in front of the
 * test's own; EventLines then turns stdout into a list of events, which a test searches with
 * FindEvent or walks to count and compare. Saved data is the state that runs can share, so tests
 * that compare runs or levels name separate data folders. The level tuning test reuses one on
 * purpose, to see what the first run stored.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/catalogues/Catalogues.h"
#include "game/GameManager.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"

// Whole runs of the real executable driven by --autoplay, --input and --level.
namespace {

using Json = nlohmann::json;

using testing_support::ReadFile;

// Gives the first event of that kind, or null when the run printed none. The pointer points into
// the vector, which must outlive it and must not grow meanwhile. Each element needs an "event"
// key, since operator[] on a const Json may not be asked for an absent one.
const Json* FindEvent(const std::vector<Json>& events, const std::string& kind) {
    for (const Json& e : events)
        if (e["event"] == kind) return &e;
    return nullptr;
}

class AutoplayScenarioTest : public ::testing::Test {
protected:
    // args is taken by value because the shared flags are inserted at its front. dataDir is a
    // folder name below home, not a full path: two runs in one test with the same name share one
    // save.
    testing_support::ProcessRun Run(std::vector<std::string> args, const std::string& dataDir = "data") {
        args.insert(args.begin(), {"--headless", "--events", "--data-dir", (home.path() / dataDir).string()});
        return testing_support::ProcessRun::Start(ICONRUSH_BINARY, home.path(), args);
    }
    std::string File(const std::string& name) const { return (home.path() / name).string(); }

    testing_support::TempDir home;
};

TEST_F(AutoplayScenarioTest, TheRacingHeroReachesTheFinaleOfTheFirstThreeLevels) {
    for (const int level : {1, 2, 3}) {
        // A folder for each level, because a run with --level stores its record: with one shared
        // folder, level 2 would start from what level 1 left.
        const std::string dataDir = "race" + std::to_string(level);
        const auto run = Run({"--autoplay", "race", "--level", std::to_string(level), "--seed", "1", "--frames", "2700"}, dataDir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<Json> events = testing_support::EventLines(run.out);
        int icons = 0, lanesPassed = 0, piecesPaid = 0;
        bool finale = false;
        for (const Json& e : events) {
            // Other racers write events too, so only the hero's are counted. contains comes first,
            // as an event without a racer must not be asked for that key.
            if (!e.contains("racer") || e["racer"] != "hero") continue;
            icons += e["event"] == "icon_taken";
            piecesPaid += e["event"] == "piece_paid";
            lanesPassed += e["event"] == "lane_passed";
            finale = finale || e["event"] == "finale_entered";
            EXPECT_NE(e["event"], "knocked_out") << level << ": " << e.dump();
        }
        EXPECT_TRUE(finale) << "level " << level << "\n" << run.out;
        EXPECT_GT(icons, 0) << level;
        EXPECT_GT(piecesPaid, 0) << level;
        const Json* start = FindEvent(events, "race_start");
        ASSERT_NE(start, nullptr) << level;
        EXPECT_EQ(lanesPassed, (*start)["stages"]) << level;  // one lane a stage
    }
}

// Level 2 lays a key on the track: the racing hero takes it once (one key more, stored with the
// level); level 1 has none.
TEST_F(AutoplayScenarioTest, TheRacingHeroTakesTheKeyOfALevelThatHasOne) {
    for (const auto& [level, keys] : {std::pair{1, 0}, std::pair{2, 1}}) {
        const std::string dataDir = "key" + std::to_string(level);
        const auto run = Run({"--autoplay", "race", "--level", std::to_string(level), "--seed", "1", "--frames", "600"}, dataDir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::vector<int> balances;
        for (const Json& e : testing_support::EventLines(run.out))
            if (e["event"] == "keys") balances.push_back(e["balance"]);
        // The first balance is the 0 of a fresh save, so level 1 expects {0} and level 2 {0, 1}.
        // Comparing the whole list also catches a key counted twice, which would give a third
        // entry.
        const std::vector<int> expected = keys == 0 ? std::vector<int>{0} : std::vector<int>{0, 1};
        EXPECT_EQ(balances, expected) << "level " << level;
    }
}

// A few levels of scripts/playability's table (every level, seeds 1 to 3): the racing player
// boxes the boss through the tap button and wins, the idle one never taps and loses the race.
struct PlayabilityCase {
    const char* autoplay;
    int level;
    int seed;
    const char* result;
    int frames;  // a few seconds beyond the result, to keep the suite quick
};

// Takes Run and home from the scenario fixture and adds the parameter that TEST_P needs. Each case
// is a test of its own with its own home, so the default data folder starts fresh.
class PlayabilityTest : public AutoplayScenarioTest, public ::testing::WithParamInterface<PlayabilityCase> {};

TEST_P(PlayabilityTest, TheRacingPlayerWinsTheDuelAndTheIdleOneLoses) {
    const PlayabilityCase& c = GetParam();
    const auto run = Run({"--autoplay", c.autoplay, "--level", std::to_string(c.level), "--seed",
                          std::to_string(c.seed), "--frames", std::to_string(c.frames)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> events = testing_support::EventLines(run.out);
    const Json* result = FindEvent(events, "level_result");
    ASSERT_NE(result, nullptr) << run.out;
    EXPECT_EQ((*result)["result"], c.result);
    // Wrapped in std::string so the text is compared and not the two addresses.
    if (std::string(c.result) != "Win") {
        EXPECT_EQ(FindEvent(events, "duel_start"), nullptr);
        return;
    }
    // The duel in order: the boss's hearts down to 0 in whole hits, the finishing tap, the
    // boss knocked down, the bonus, then the result.
    const Json* difficulty = FindEvent(events, "difficulty");
    ASSERT_NE(difficulty, nullptr);
    std::vector<std::string> finale;
    // Hearts start from the level's own tuning, so the first hit must already be below it. With 3
    // hearts, hits reporting 2, 1, 0 pass, while 2, 2 fails on the repeat.
    int lastHearts = (*difficulty)["HeartBoss"];
    for (const Json& e : events) {
        const std::string kind = e["event"];
        if (kind == "boss_hit") {
            EXPECT_LT(e["hearts"].get<int>(), lastHearts);
            lastHearts = e["hearts"];
        }
        // Other kinds, boss_hit among them, stay out of the list, so they may fall between these
        // steps. The exact comparison below then refuses a missing, repeated or misplaced step.
        if (kind == "duel_start" || kind == "force" || kind == "boss_down" || kind == "bonus" || kind == "level_result")
            finale.push_back(kind);
    }
    EXPECT_EQ(lastHearts, 0);
    EXPECT_EQ(finale, (std::vector<std::string>{"duel_start", "force", "boss_down", "bonus", "level_result"}));
}

// Level 6 is past level 5, where the boss punches even while it is being hit.
INSTANTIATE_TEST_SUITE_P(Sample, PlayabilityTest,
                         ::testing::Values(PlayabilityCase{"race", 1, 1, "Win", 2800},
                                           PlayabilityCase{"race", 6, 1, "Win", 2800},
                                           PlayabilityCase{"idle", 6, 1, "Lose", 4200}),
                         [](const ::testing::TestParamInfo<PlayabilityCase>& info) {
                             // Gives names such as raceLevel6Seed1. GoogleTest needs them unique,
                             // so two cases may not differ only in frames or result.
                             return std::string(info.param.autoplay) + "Level" + std::to_string(info.param.level) +
                                    "Seed" + std::to_string(info.param.seed);
                         });


// Collects what happened as short strings such as "bump hero", then demands each pairing of the
// three kinds with the two sides. It leans on the chosen seed: a change to bot behaviour or random
// draws can make one of the six vanish from the first 540 frames.
TEST_F(AutoplayScenarioTest, OnTheLaterLevelsHeroAndBotsBumpAreKnockedOutAndRespawn) {
    // The first seconds of a crowded late race, a seed where the hero meets the bots early.
    std::set<std::string> seen;
    // Pairs of level and seed. The folder name uses only the level, so a second seed for the same
    // level would run on the first one's save.
    for (const auto& [level, seed] : {std::pair{23, 5}}) {
        const auto run = Run({"--autoplay", "race", "--level", std::to_string(level), "--seed", std::to_string(seed),
                              "--frames", "540"},
                             "late" + std::to_string(level));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        for (const Json& e : testing_support::EventLines(run.out)) {
            const std::string kind = e["event"];
            if (kind != "bump" && kind != "knocked_out" && kind != "respawned") continue;
            const std::string racer = e["racer"];
            seen.insert(kind + (racer == "hero" ? " hero" : " bot"));
        }
    }
    for (const char* kind : {"bump", "knocked_out", "respawned"})
        for (const char* racer : {" hero", " bot"}) EXPECT_TRUE(seen.count(std::string(kind) + racer)) << kind << racer;
}

TEST_F(AutoplayScenarioTest, IdleTapsPlayAndTheHeroDoesNothingAfterTheRaceStarts) {
    const auto run = Run({"--autoplay", "idle", "--frames", "900", "--seed", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> events = testing_support::EventLines(run.out);
    bool started = false;
    for (const Json& e : events) {
        if (e["event"] == "race_start") {
            started = true;
        } else if (started) {
            // What the bots do to the hero (a bump that throws it, its respawn) is not the hero's.
            const bool byBots = e["event"] == "bump" || e["event"] == "respawned" ||
                                (e["event"] == "knocked_out" && e.value("cause", "") == "bump");
            // A knock-out with no cause field is not excused and fails, while one caused by a bump
            // is. Events without a racer pass.
            EXPECT_FALSE(!byBots && e.contains("racer") && e["racer"] == "hero") << e.dump();
        }
    }
    // Without this, a run that never started the race would pass, as the loop would have checked
    // nothing.
    EXPECT_TRUE(started) << run.out;
}

TEST_F(AutoplayScenarioTest, TheSameSeedAndInputGiveTheSameEventsTwice) {
    // Separate folders, so the second run cannot load a save left by the first.
    const auto first = Run({"--autoplay", "race", "--frames", "900", "--seed", "3"}, "a");
    const auto second = Run({"--autoplay", "race", "--frames", "900", "--seed", "3"}, "b");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    const std::vector<Json> events = testing_support::EventLines(first.out);
    EXPECT_NE(FindEvent(events, "race_start"), nullptr);
}

// Each mode runs twice: autoplay drives and records the first run, then the recording alone drives
// the second with the same seed and frame count. Autoplay is left out of the replay because the
// two flags are refused together.
TEST_F(AutoplayScenarioTest, ARecordedRunReplaysByteForByte) {
    for (const char* mode : {"race", "random"}) {
        const std::string recorded = File(std::string("run-") + mode + ".jsonl");
        const std::string again = File(std::string("again-") + mode + ".jsonl");
        const auto original =
            Run({"--autoplay", mode, "--frames", "2400", "--seed", "4", "--record", recorded}, std::string("a-") + mode);
        ASSERT_EQ(original.exitCode, 0) << original.err;
        const auto replay = Run({"--input", recorded, "--frames", "2400", "--seed", "4", "--record", again},
                                std::string("b-") + mode);
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        EXPECT_EQ(replay.out, original.out) << mode;
        // Recording the replay writes the same file: the replay set the same controls.
        EXPECT_EQ(ReadFile(again), ReadFile(recorded)) << mode;
        EXPECT_NE(ReadFile(recorded).find("\"click\":\"BtnPlay\""), std::string::npos);
        // The racing player reaches the duel in this time: its taps replay too.
        if (std::string(mode) == "race") {
            EXPECT_NE(ReadFile(recorded).find("\"click\":\"BtnTap\""), std::string::npos);
        }
    }
}

TEST_F(AutoplayScenarioTest, ABadInputFileIsRefusedWithItsLineAndField) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"{\"frame\":1,\"time\":0.1,\"stick\":[0,0]}\n{\"frame\":2,\"time\":0.2,\"stick\":[0,-3]}\n",
         ":2: field 'stick': must be [horizontal, vertical], each from -1 to 1"},
        {"{\"frame\":1,\"time\":0.1,\"stick\":[0,0]}\n{\"frame\":2,\"time\":0.2,\"stick\":[0,0],\"jump\":true}\n",
         ":2: field 'jump': unknown field"},
        {"{\"frame\":1,\"time\":0.1,\"stick\":[0,0]\n", ":1: not a JSON object"},
        {"", ": empty: there is no frame to replay"},
        {"{\"frame\":1,\"time\":0.1,\"stick\":[0,0]}\n" + std::string(70 * 1024, ' ') + "\n",
         ":2: longer than 64 KiB"},
    };
    for (const Case& c : cases) {
        const std::string file = File("bad.jsonl");
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the run opens the file. Opening it also empties what the previous case left.
        std::ofstream(file, std::ios::binary) << c.text;
        const auto run = Run({"--input", file, "--frames", "10"});
        EXPECT_EQ(run.exitCode, 2) << c.error;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("iconrush: " + file + c.error), std::string::npos) << run.err;
    }
    // An endless line is refused at its 64 KiB, not read for ever.
    const auto endless = Run({"--input", "/dev/zero", "--frames", "10"});
    EXPECT_EQ(endless.exitCode, 2);
    EXPECT_NE(endless.err.find("iconrush: /dev/zero:1: longer than 64 KiB"), std::string::npos) << endless.err;
    const auto missing = Run({"--input", File("none.jsonl"), "--frames", "10"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("cannot read the input file"), std::string::npos) << missing.err;
}

// Rebuilds the expected tuning by applying the levels' changes one after another to the catalogue
// values, and compares it with what a direct start on that level reports.
TEST_F(AutoplayScenarioTest, LevelNStartsWithTheTuningOfPlayingLevelsOneToN) {
    CatalogueError catalogueError;
    const std::optional<Catalogues> catalogues =
        Catalogues::Load(std::string(ICONRUSH_SOURCE_CONTENT) + "/catalogues", catalogueError);
    ASSERT_TRUE(catalogues) << catalogueError.ToString();
    for (const int level : {1, 2, 6, 11, 24}) {
        const std::string dataDir = "level" + std::to_string(level);
        const auto run = Run({"--level", std::to_string(level), "--frames", "3"}, dataDir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<Json> events = testing_support::EventLines(run.out);
        const Json* load = FindEvent(events, "level_load");
        const Json* difficulty = FindEvent(events, "difficulty");
        ASSERT_TRUE(load && difficulty) << run.out;
        // Level 1 is scene 4, so level 24 is scene 27.
        EXPECT_EQ((*load)["scene"], 4 + level - 1);
        EXPECT_EQ((*load)["displayLevel"], level);

        // A copy, so each level starts again from the catalogue's values and the changes do not
        // pile up across the loop.
        DataGame expected = *catalogues->dataGame;
        // The steps build on one another: level 6 needs changes 1 to 6 in order, not the sixth
        // alone.
        for (int d = 1; d <= level; ++d) GameManager::ApplyLevelDifficulty(expected, d);
        EXPECT_EQ((*difficulty)["displayLevel"], level);
        // JSON numbers with a fraction are held as double; going back to float lets the exact
        // comparison with a float field hold.
        EXPECT_EQ((*difficulty)["Rate_Find_Player"].get<float>(), expected.Rate_Find_Player) << level;
        EXPECT_EQ((*difficulty)["Rate_Find_True_Bridge"], expected.Rate_Find_True_Bridge) << level;
        EXPECT_EQ((*difficulty)["Rate_Find_When_Has_Weapon"], expected.Rate_Find_When_Has_Weapon) << level;
        EXPECT_EQ((*difficulty)["HeartBoss"], expected.HeartBoss) << level;
        EXPECT_EQ((*difficulty)["HeartPlayer"], expected.HeartPlayer) << level;
        EXPECT_EQ((*difficulty)["TimeBossHit"].get<float>(), expected.TimeBossHit) << level;

        if (level != 6) continue;
        // The record was stored as a player's: the next start without --level comes back here.
        const auto next = Run({"--frames", "3"}, dataDir);
        const std::vector<Json> nextEvents = testing_support::EventLines(next.out);
        const Json* reload = FindEvent(nextEvents, "level_load");
        ASSERT_NE(reload, nullptr) << next.out;
        EXPECT_EQ((*reload)["displayLevel"], level);
    }
}

TEST_F(AutoplayScenarioTest, ALevelTheGameDoesNotHaveIsRefused) {
    const auto run = Run({"--level", "25", "--frames", "3"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("iconrush: --level 25: the game has normal levels 1 to 24"), std::string::npos) << run.err;
}

}  // namespace
