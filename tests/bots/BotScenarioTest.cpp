// The whole game through the headless runner with the hero standing still: the bots decide
// the race, the lose screen opens and the level record stays where it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"

namespace {

// What one finished run of the game left behind. The exit code starts at -1 so that an outcome
// never filled in can't pass for success.
struct Outcome {
    int exitCode = -1;
    std::string err;
    std::vector<nlohmann::json> events;

    // Finds the earliest event of that name; with an empty key the name alone decides. The pointer
    // leads into this object's own list, so the Outcome must outlive it. The member under the key
    // has to be text, as the JSON library throws when a string is asked of another type.
    const nlohmann::json* First(const std::string& event, const std::string& key = "", const std::string& value = "") const {
        for (const auto& e : events)
            if (e.value("event", "") == event && (key.empty() || e.value(key, "") == value)) return &e;
        return nullptr;
    }
};

class BotScenarioTest : public ::testing::TestWithParam<int> {
protected:
    Outcome Start(const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--headless", "--events", "--data-dir", (dir.path() / "data").string()};
        // The hero stands still: the scripted player only taps play.
        args.push_back("--autoplay");
        // The mode must directly follow its option, so it goes in before the extra arguments.
        if (HasAutoplayModes()) args.push_back("idle");
        args.insert(args.end(), extra.begin(), extra.end());
        const auto process = testing_support::ProcessRun::Start(ICONRUSH_BINARY, dir.path(), args);
        return Outcome{process.exitCode, process.err, testing_support::EventLines(process.out)};
    }

    bool HasAutoplayModes() {
        const auto help = testing_support::ProcessRun::Start(ICONRUSH_BINARY, dir.path(), {"--help"});
        return help.out.find("--autoplay [MODE]") != std::string::npos;
    }

    // Each test instance gets its own directory, while both runs inside one test share it. That is
    // how the second run sees what the first one stored.
    testing_support::TempDir dir;
};

TEST_P(BotScenarioTest, ABotWinsTheLoseScreenOpensAndTheLevelRecordStays) {
    // 3600 frames are 60 s of play at 60 frames a second.
    const Outcome run = Start({"--seed", std::to_string(GetParam()), "--frames", "3600"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json* decided = run.First("race_decided");
    ASSERT_NE(decided, nullptr) << "no race decided within 60 s";
    // rfind from position 0 matches only at the start, so "bot1" passes and a name with "bot"
    // further in doesn't.
    EXPECT_EQ((*decided)["winner"].get<std::string>().rfind("bot", 0), 0u) << *decided;
    const nlohmann::json* result = run.First("level_result");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ((*result)["result"], "Lose");
    EXPECT_EQ((*result)["displayLevel"], 1);
    EXPECT_NE(run.First("game_state", "state", "END_GAME"), nullptr) << "the lose screen opens in END_GAME";

    // The next start loads the same level again.
    const Outcome next = Start({"--frames", "3"});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const nlohmann::json* load = next.First("level_load");
    ASSERT_NE(load, nullptr);
    // Read back from the data directory of the lost race, so a loss that had advanced the record
    // would show here.
    EXPECT_EQ((*load)["displayLevel"], 1);
    EXPECT_EQ((*load)["scene"], 4);
}

// Several seeds, so that the result doesn't hang on one lucky race.
INSTANTIATE_TEST_SUITE_P(Seeds, BotScenarioTest, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
