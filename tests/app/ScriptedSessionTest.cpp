// Meta-game sessions scripted with --input clicks on the real executable, each followed by a
// second run on the same saved data: the shop unlocks a skin by its videos and the next run
// finds it equipped; the free spin pays and the next run finds the wheel waiting; a whole
// session wins level 1, collects, spins and shops, and the next run starts where it ended.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"

namespace {

// An input file of `frames` frames at 60 a second, with the given clicks.
std::string WriteScript(const testing_support::TempDir& dir, const std::string& name, int frames,
                        const std::map<int, std::string>& clicks) {
    const std::string path = (dir.path() / name).string();
    std::ofstream out(path);
    for (int n = 1; n <= frames; ++n) {
        nlohmann::ordered_json line = {{"frame", n}, {"time", n / 60.0}, {"stick", {0, 0}}};
        if (const auto click = clicks.find(n); click != clicks.end()) line["click"] = click->second;
        out << line.dump() << "\n";
    }
    return path;
}

int Count(const std::vector<nlohmann::json>& events, const nlohmann::json& like) {
    int n = 0;
    for (const nlohmann::json& e : events) {
        bool match = true;
        for (const auto& [key, value] : like.items()) match = match && e.contains(key) && e[key] == value;
        n += match ? 1 : 0;
    }
    return n;
}

TEST(ScriptedSessionTest, TheShopUnlocksASkinByItsVideosAndTheNextRunHasItEquipped) {
    const testing_support::TempDir home;
    const std::string data = (home.path() / "data").string();
    // The house ads fill half a second after start-up and show for five seconds.
    const std::string first = WriteScript(home, "first.jsonl", 810,
                                          {{70, "btnSkin"},
                                           {75, "ItemSkin0/btnUnlockVideo"},
                                           {440, "ItemSkin0/btnUnlockVideo"},
                                           {800, "ShopCharacter/Panel/btnClose"},
                                           {805, "BtnPlay"}});
    const auto run = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(), {"--headless", "--frames", "820", "--events", "--data-dir", data, "--input", first});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<nlohmann::json> events = testing_support::EventLines(run.out);
    EXPECT_EQ(Count(events, {{"event", "video"}, {"placement", "video_shop_skin"}, {"result", "rewarded"}}), 2);
    EXPECT_EQ(Count(events, {{"event", "unlock"}, {"kind", "SKIN"}, {"id", 1}}), 1);
    EXPECT_EQ(Count(events, {{"event", "equip"}, {"kind", "SKIN"}, {"id", 1}}), 1);
    EXPECT_EQ(Count(events, {{"event", "screen"}, {"name", "ShopCharacter"}, {"state", "closed"}}), 1);
    EXPECT_EQ(Count(events, {{"event", "game_state"}, {"state", "IN_GAME"}}), 1);

    // Its cell now offers only to take it off again.
    const std::string second =
        WriteScript(home, "second.jsonl", 12, {{5, "btnSkin"}, {8, "ItemSkin0/btnRemove"}, {9, "ItemSkin0/btnUnlockVideo"}});
    const auto next = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(),
        {"--headless", "--frames", "12", "--events", "--verbose", "--data-dir", data, "--input", second});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const std::vector<nlohmann::json> again = testing_support::EventLines(next.out);
    EXPECT_EQ(Count(again, {{"event", "equip"}, {"kind", "SKIN"}, {"id", -1}, {"frame", 8}}), 1);
    EXPECT_EQ(Count(again, {{"event", "unlock"}}), 0);
    EXPECT_NE(next.err.find("no widget 'ItemSkin0/btnUnlockVideo' is on screen"), std::string::npos) << next.err;
}

TEST(ScriptedSessionTest, TheFreeSpinPaysAndTheNextRunFindsItsSevenHoursRunning) {
    const testing_support::TempDir home;
    const std::string data = (home.path() / "data").string();
    // The wheel turns for three seconds.
    const std::string first = WriteScript(home, "first.jsonl", 300,
                                          {{70, "btnLuckySpin"}, {75, "LuckyWheel/Panel/btnFreeSpin"},
                                           {290, "LuckyWheel/Panel/btnClose"}});
    const auto run = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(),
        {"--headless", "--frames", "300", "--seed", "1", "--events", "--data-dir", data, "--input", first});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<nlohmann::json> events = testing_support::EventLines(run.out);
    ASSERT_EQ(Count(events, {{"event", "spin"}, {"free", true}}), 1);
    EXPECT_EQ(Count(events, {{"event", "spin"}, {"prize", "GOLD"}, {"gold", 250}}), 1) << "seed 1 turns up 250 gold";
    EXPECT_EQ(Count(events, {{"event", "notification"}, {"channel", "channel_lucky"}, {"state", "planned"}}), 1);
    EXPECT_EQ(Count(events, {{"event", "gold"}, {"balance", 250}}), 1);

    // The free button waits; the reminder planned at the first start is moved, not doubled.
    const std::string second =
        WriteScript(home, "second.jsonl", 12, {{5, "btnLuckySpin"}, {8, "LuckyWheel/Panel/btnFreeSpin"}});
    const auto next = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(), {"--headless", "--frames", "12", "--events", "--data-dir", data, "--input", second});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const std::vector<nlohmann::json> again = testing_support::EventLines(next.out);
    EXPECT_EQ(Count(again, {{"event", "gold"}, {"balance", 250}}), 1);
    EXPECT_EQ(Count(again, {{"event", "screen"}, {"name", "LuckyWheel"}, {"state", "opened"}}), 1);
    EXPECT_EQ(Count(again, {{"event", "spin"}}), 0);
    EXPECT_EQ(Count(again, {{"event", "notification"}, {"channel", "channel_open_app"}, {"state", "moved"}}), 1);
}

// The hero's race of level 1 (seed 1) as a person's input, recorded from the race autoplay up to
// the frame of the win: {input lines, the win's frame}.
std::pair<std::vector<nlohmann::ordered_json>, int> RecordedWin(const testing_support::TempDir& home) {
    const std::string record = (home.path() / "race.jsonl").string();
    const auto run = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(),
        {"--headless", "--autoplay", "race", "--seed", "1", "--frames", "3600", "--events", "--record", record,
         "--data-dir", (home.path() / "record-data").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    int win = 0;
    for (const nlohmann::json& e : testing_support::EventLines(run.out))
        if (e["event"] == "level_result" && e["result"] == "Win") win = e["frame"];
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line) && static_cast<int>(lines.size()) < win;)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return {lines, win};
}

TEST(ScriptedSessionTest, AWholeSessionWinsSpinsAndShopsAndTheNextRunStartsWhereItEnded) {
    const testing_support::TempDir home;
    const std::string data = (home.path() / "data").string();
    auto [lines, win] = RecordedWin(home);
    ASSERT_GT(win, 0) << "the race autoplay wins level 1 with seed 1";
    // After the win: collect, then (once the interstitial it brings has closed: nothing below a
    // full-screen ad takes a click) the free spin, then a skin for two videos, worn at once.
    const int ad = win + 32 + 300;
    const std::map<int, std::string> clicks = {
        {win + 32, "btnCollectGold"},         {ad + 70, "btnLuckySpin"},
        {ad + 75, "LuckyWheel/Panel/btnFreeSpin"}, {ad + 290, "LuckyWheel/Panel/btnClose"},
        {ad + 300, "btnSkin"},                {ad + 305, "ItemSkin0/btnUnlockVideo"},
        {ad + 670, "ItemSkin0/btnUnlockVideo"}, {ad + 1030, "ShopCharacter/Panel/btnClose"}};
    const int frames = ad + 1040;
    const std::string script = (home.path() / "session.jsonl").string();
    {
        std::ofstream out(script);
        const double raceTime = lines.back()["time"];
        for (int n = 1; n <= frames; ++n) {
            nlohmann::ordered_json line = n <= win ? lines[n - 1]
                                                   : nlohmann::ordered_json{{"frame", n},
                                                                            {"time", raceTime + (n - win) / 60.0},
                                                                            {"stick", {0, 0}}};
            if (const auto click = clicks.find(n); click != clicks.end()) line["click"] = click->second;
            out << line.dump() << "\n";
        }
    }
    const auto run = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(),
        {"--headless", "--seed", "1", "--frames", std::to_string(frames), "--events", "--data-dir", data, "--input", script});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> events = testing_support::EventLines(run.out);
    ASSERT_EQ(Count(events, {{"event", "level_result"}, {"result", "Win"}}), 1) << "the replayed race wins";
    int spinGold = -1, gold = -1;
    for (const nlohmann::json& e : events) {
        if (e["event"] == "spin") {
            EXPECT_NE(e["prize"], "SKIN") << "seed 1's free spin is meant to pay no skin";
            spinGold = e["gold"];
        }
        if (e["event"] == "gold") gold = e["balance"];
    }
    EXPECT_GT(spinGold, 0);
    EXPECT_EQ(gold, 100 + spinGold) << "the win's 100 gold and the spin's";
    EXPECT_EQ(Count(events, {{"event", "unlock"}, {"kind", "SKIN"}, {"id", 1}}), 1);
    EXPECT_EQ(Count(events, {{"event", "equip"}, {"kind", "SKIN"}, {"id", 1}}), 1);

    // The next start: the same gold, the skin worn (its cell offers only to take it off), the
    // free spin still waiting out its seven hours.
    std::map<int, std::string> later = {{5, "btnLuckySpin"}, {8, "LuckyWheel/Panel/btnFreeSpin"},
                                        {10, "LuckyWheel/Panel/btnClose"}, {14, "btnSkin"},
                                        {17, "ItemSkin0/btnRemove"}};
    const std::string second = WriteScript(home, "second.jsonl", 20, later);
    const auto next = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(), {"--headless", "--frames", "20", "--events", "--data-dir", data, "--input", second});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const std::vector<nlohmann::json> again = testing_support::EventLines(next.out);
    EXPECT_EQ(Count(again, {{"event", "gold"}, {"balance", gold}, {"frame", 1}}), 1);
    EXPECT_EQ(Count(again, {{"event", "spin"}}), 0);
    EXPECT_EQ(Count(again, {{"event", "equip"}, {"kind", "SKIN"}, {"id", -1}, {"frame", 17}}), 1);
}

}  // namespace
