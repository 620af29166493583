// Meta-game sessions scripted with --input clicks on the real executable, each followed by a
// second run on the same saved data: the shop unlocks a skin by its videos and the next run
// finds it equipped; the free spin pays and the next run finds the wheel waiting; a whole
// session wins level 1, collects, spins and shops, and the next run starts where it ended.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/storage/SecondConnection.h"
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
    // After the win: collect, the free spin, then a skin for two videos, worn at once. Collecting
    // brings the win's interstitial, which holds the game (its taps reach nothing) for the
    // house network's 5 s: the rest comes after it.
    constexpr int kAd = 300;
    const std::map<int, std::string> clicks = {
        {win + 32, "btnCollectGold"},          {win + kAd + 102, "btnLuckySpin"},
        {win + kAd + 107, "LuckyWheel/Panel/btnFreeSpin"}, {win + kAd + 322, "LuckyWheel/Panel/btnClose"},
        {win + kAd + 332, "btnSkin"},                {win + kAd + 337, "ItemSkin0/btnUnlockVideo"},
        {win + kAd + 702, "ItemSkin0/btnUnlockVideo"}, {win + kAd + 1062, "ShopCharacter/Panel/btnClose"}};
    const int frames = win + kAd + 1072;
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
    nlohmann::json spin;
    for (const nlohmann::json& e : events) {
        if (e["event"] == "spin") {
            EXPECT_NE(e["prize"], "SKIN") << "seed 1's free spin is meant to pay no skin";
            spinGold = e["gold"];
            spin = e;
        }
        if (e["event"] == "gold") gold = e["balance"];
    }
    ASSERT_FALSE(spin.is_null()) << "the free spin was never drawn";
    // Gold, or an item of its own kind that becomes the player's.
    if (spin["prize"] == "GOLD") EXPECT_GT(spinGold, 0);
    else EXPECT_EQ(Count(events, {{"event", "unlock"}, {"kind", spin["prize"]}, {"id", spin["id"]}}), 1) << spin.dump();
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

// A purchase while another program holds the saved data's lock: the run says so on standard
// error, grants nothing and claims nothing; the store keeps the purchase and the next start, free
// of the lock, grants it once.
TEST(ScriptedSessionTest, APurchaseThatCannotBeSavedIsNotGrantedAndArrivesAtTheNextStart) {
    const testing_support::TempDir home;
    const std::string data = (home.path() / "data").string();
    const auto first = testing_support::ProcessRun::Start(ICONRUSH_BINARY, home.path(),
                                                          {"--headless", "--frames", "2", "--data-dir", data});
    ASSERT_EQ(first.exitCode, 0) << first.err;

    auto other = std::make_unique<engine::test::SecondConnection>(home.path() / "data" / "prefs.db");
    ASSERT_TRUE(other->Exec("BEGIN EXCLUSIVE"));
    // The message that saving failed (the start's own writes fail too) is closed first: nothing
    // below it takes a click.
    const std::string buy = WriteScript(home, "buy.jsonl", 90,
                                        {{55, "PopupDialogCanvas/Panel/btnClose"}, {60, "btnShop"}, {65, "btnBuy_ONE"},
                                         {70, "StoreDialog/Panel/Sheet/btnConfirm"}});
    const auto locked = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(), {"--headless", "--frames", "90", "--events", "--data-dir", data, "--input", buy});
    other.reset();
    ASSERT_EQ(locked.exitCode, 0) << locked.err;
    EXPECT_NE(locked.err.find("the database is locked by another program"), std::string::npos) << locked.err;
    const std::vector<nlohmann::json> events = testing_support::EventLines(locked.out);
    EXPECT_EQ(Count(events, {{"event", "purchase"}, {"pack", "ONE"}, {"result", "failed"}}), 1) << locked.out;
    EXPECT_EQ(Count(events, {{"event", "purchase"}, {"result", "granted"}}), 0);
    EXPECT_EQ(Count(events, {{"event", "gold"}, {"balance", 1000}}), 0);
    EXPECT_EQ(Count(events, {{"event", "screen"}, {"name", "PopupDialogCanvas"}, {"state", "opened"},
                             {"text", "Could not save.\nAnother program is\nusing the saved data."}}),
              1)
        << "told once";

    for (int start = 0; start < 2; ++start) {
        const auto next = testing_support::ProcessRun::Start(
            ICONRUSH_BINARY, home.path(), {"--headless", "--frames", "10", "--events", "--data-dir", data});
        ASSERT_EQ(next.exitCode, 0) << next.err;
        EXPECT_EQ(next.err, "");
        const std::vector<nlohmann::json> later = testing_support::EventLines(next.out);
        EXPECT_EQ(Count(later, {{"event", "purchase"}, {"pack", "ONE"}, {"result", "granted"}}), start == 0 ? 1 : 0);
        EXPECT_EQ(Count(later, {{"event", "gold"}, {"balance", 1000}}), 1);
    }
}

// The store folder outlives the installation: a fresh data folder with the same store folder
// gets the no-ads pack back from the settings screen's restore, once; a second restore has
// nothing new. Gold bought is spent, never restored.
TEST(ScriptedSessionTest, RestoreGivesAFreshDataFolderItsNoAdsPackOnce) {
    const testing_support::TempDir home;
    const std::string store = (home.path() / "account").string();
    const std::string buy = WriteScript(home, "buy.jsonl", 100,
                                        {{60, "btnNoAds"}, {65, "StoreDialog/Panel/Sheet/btnConfirm"},
                                         {75, "btnShop"}, {80, "btnBuy_ONE"}, {85, "StoreDialog/Panel/Sheet/btnConfirm"}});
    const auto bought = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(),
        {"--headless", "--frames", "100", "--events", "--data-dir", (home.path() / "old").string(), "--store-dir", store,
         "--input", buy});
    ASSERT_EQ(bought.exitCode, 0) << bought.err;
    ASSERT_EQ(Count(testing_support::EventLines(bought.out), {{"event", "purchase"}, {"result", "granted"}}), 2) << bought.out;
    EXPECT_TRUE(std::filesystem::exists(home.path() / "account" / "store.db"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "old" / "store"));

    const std::string restore = WriteScript(home, "restore.jsonl", 80,
                                            {{60, "UiMainLobby/btnSetting"}, {65, "btnRestorePurchase"}});
    for (const char* told : {"Purchases restored.", "Nothing new to restore."}) {
        SCOPED_TRACE(told);
        const auto run = testing_support::ProcessRun::Start(
            ICONRUSH_BINARY, home.path(),
            {"--headless", "--frames", "80", "--events", "--data-dir", (home.path() / "new").string(), "--store-dir", store,
             "--input", restore});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<nlohmann::json> events = testing_support::EventLines(run.out);
        EXPECT_EQ(Count(events, {{"event", "screen"}, {"name", "PopupDialogCanvas"}, {"text", told}}), 1) << run.out;
        EXPECT_EQ(Count(events, {{"event", "purchase"}, {"pack", "NO_ADS_BASIC"}, {"result", "granted"}}),
                  std::string(told) == "Purchases restored." ? 1 : 0);
        EXPECT_EQ(Count(events, {{"event", "purchase"}, {"pack", "ONE"}}), 0);
        EXPECT_EQ(Count(events, {{"event", "gold"}, {"balance", 1000}}), 0);
    }
    // Each data folder has a store of its own beside it unless told otherwise.
    const auto alone = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(),
        {"--headless", "--frames", "100", "--data-dir", (home.path() / "alone").string(), "--input", buy});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_TRUE(std::filesystem::exists(home.path() / "alone-store" / "store.db"));
    for (const char* folder : {"alone", "alone-store"}) {
        struct stat info {};
        ASSERT_EQ(stat((home.path() / folder).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
        for (const auto& entry : std::filesystem::directory_iterator(home.path() / folder)) {
            ASSERT_EQ(stat(entry.path().c_str(), &info), 0);
            if (S_ISREG(info.st_mode)) {
                EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
            }
        }
    }
}

}  // namespace
