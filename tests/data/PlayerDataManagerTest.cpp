/*
 * Checks how PlayerDataManager maps the player's values to entries in the preference store. The
 * tests work from both sides: they write through the manager and look at the raw entry, or put a
 * raw entry in place and read it through the manager, which fixes the key names, the defaults and
 * the meaning of odd values. Each test gets a fresh store, and a further manager on that store
 * plays the part of a restarted game or a second reader. The last tests follow the random draws of
 * skin ids and names, whose progress belongs to a manager and not to the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/NameGenerator.h"
#include "data/Profile.h"
#include "framework/DateTimeText.h"
#include "tests/data/PlayerDataFixture.h"

using engine::Prefs;

namespace data_test {
namespace {

using PlayerDataManagerTest = PlayerDataFixture;

// The known categories, for loops that must cover each one. A value outside them has its own test
// further down.
constexpr TypeEquipment kCategories[] = {TypeEquipment::HAT, TypeEquipment::SKIN, TypeEquipment::PET,
                                         TypeEquipment::SKILL};

// ---- Fresh install ----------------------------------------------------------------------

struct FreshValue {
    const char* what;
    // Reads any value as an int, so that one table can hold counts, flags and the level kind. The
    // time texts are read by their length, where 0 means that no time was ever stored.
    std::function<int(PlayerDataManager&)> read;
    int expected;
};

TEST_F(PlayerDataManagerTest, FreshInstallReadsTheDefaults) {
    PlayerDataManager& m = *manager_;
    const std::vector<FreshValue> cases = {
        {"gold", [](PlayerDataManager& p) { return p.GetGold(); }, 0},
        {"keys", [](PlayerDataManager& p) { return p.GetKey(); }, 0},
        {"level", [](PlayerDataManager& p) { return p.GetDataLevel().Level(); }, 1},
        {"level kind", [](PlayerDataManager& p) { return static_cast<int>(p.GetDataLevel().LevelType()); },
         static_cast<int>(LevelType::NormalLevel)},
        {"levels to bonus", [](PlayerDataManager& p) { return p.GetDataLevel().LevelCountToBonus(); }, -1},
        {"bonus step", [](PlayerDataManager& p) { return p.GetDataLevel().BonusStepInterstitialIndex(); }, -1},
        {"bonus level index", [](PlayerDataManager& p) { return p.GetDataLevel().BonusLevelIndex(); }, 0},
        {"display level", [](PlayerDataManager& p) { return p.GetDataLevel().DisplayLevel(); }, 1},
        {"key collected", [](PlayerDataManager& p) { return int{p.GetDataLevel().IsKeyCollected()}; }, 0},
        {"highest level reached", [](PlayerDataManager& p) { return p.GetMaxLevelReached(); }, 1},
        {"reward track position", [](PlayerDataManager& p) { return p.GetCurrentIndexRewardEndGame(); }, 0},
        {"reward track wins", [](PlayerDataManager& p) { return p.GetProcessReceiveRewardEndGame(); }, 0},
        {"free spin available", [](PlayerDataManager& p) { return int{p.GetFreeSpin()}; }, 1},
        {"daily video spins", [](PlayerDataManager& p) { return p.GetNumberWatchDailyVideo(); }, kSpinDaily},
        {"wheel spins made", [](PlayerDataManager& p) { return p.GetNumberWatchVideoSpin(); }, 0},
        {"sound on", [](PlayerDataManager& p) { return int{p.GetSoundSetting()}; }, 1},
        {"music on", [](PlayerDataManager& p) { return int{p.GetMusicSetting()}; }, 1},
        {"hold to punch off", [](PlayerDataManager& p) { return int{p.GetHoldToPunch()}; }, 0},
        {"ads removed", [](PlayerDataManager& p) { return int{p.IsNoAds()}; }, 0},
        {"play count", [](PlayerDataManager& p) { return p.GetNumberPlay(); }, 0},
        {"free spin time is never", [](PlayerDataManager& p) { return int(p.GetTimeLoginSpinFreeWheel().size()); }, 0},
        {"video spin time is never", [](PlayerDataManager& p) { return int(p.GetTimeLoginSpinVideo().size()); }, 0},
        {"gift time is never", [](PlayerDataManager& p) { return int(p.GetTimeLoginOpenGift().size()); }, 0},
    };
    for (const FreshValue& c : cases) EXPECT_EQ(c.read(m), c.expected) << c.what;

    // Nothing is equipped at first, which reads as -1 because 0 is a real item id. Ids 0 to 12
    // take in every id that the skin draws can give, 1 to 12, and the 0 that skills start from.
    for (TypeEquipment type : kCategories) {
        SCOPED_TRACE(std::string(ToString(type)));
        EXPECT_EQ(m.GetIdEquipSkin(type), -1);
        for (int id = 0; id <= 12; ++id) {
            EXPECT_FALSE(m.GetUnlockSkin(type, id)) << id;
            EXPECT_EQ(m.GetNumberWatchVideoSkin(type, id), 0) << id;
        }
    }
    EXPECT_EQ(Errors(), 0);
}

// Defaults are worked out while reading and are not saved. An absent "FreeSpin" entry reads as
// available, for example, and is still absent afterwards. Saving on read would freeze a default
// such as the daily spins, which come from the wheel.
TEST_F(PlayerDataManagerTest, ReadingAFreshInstallWritesNothing) {
    PlayerDataManager& m = *manager_;
    m.GetDataLevel();
    m.GetMaxLevelReached();
    m.GetFreeSpin();
    m.GetNumberWatchDailyVideo();
    m.GetUnlockSkin(TypeEquipment::HAT, 0);
    for (const char* key : {"DataLevel", "DataMaxLevelReached", "FreeSpin", "NumberWatchDailyVideo", "DataTypeSkinHAT0"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

// Creating a Profile writes to the store: it makes sure that skill 0 is owned and that some skill
// is equipped. The other categories stay empty, and no gold or keys are given.
TEST_F(PlayerDataManagerTest, ProfileCreationOwnsAndEquipsSkillZeroOnly) {
    Profile profile(*manager_);
    EXPECT_TRUE(manager_->GetUnlockSkin(TypeEquipment::SKILL, 0));
    EXPECT_EQ(manager_->GetIdEquipSkin(TypeEquipment::SKILL), 0);
    for (TypeEquipment type : {TypeEquipment::HAT, TypeEquipment::SKIN, TypeEquipment::PET}) {
        EXPECT_EQ(manager_->GetIdEquipSkin(type), -1) << ToString(type);
        EXPECT_FALSE(manager_->GetUnlockSkin(type, 0)) << ToString(type);
    }
    EXPECT_EQ(profile.GetGold(), 0);
    EXPECT_EQ(profile.GetKey(), 0);
}

TEST_F(PlayerDataManagerTest, ProfileCreationOnARecordWithOtherSkills) {
    manager_->SetUnlockSkin(TypeEquipment::SKILL, 2);  // owns and equips skill 2
    Profile profile(*manager_);
    EXPECT_TRUE(manager_->GetUnlockSkin(TypeEquipment::SKILL, 0));
    // Owning skill 0 equips it on the way, as any unlock does.
    EXPECT_EQ(manager_->GetIdEquipSkin(TypeEquipment::SKILL), 0);

    // Skill 0 is owned by now, so the second Profile has nothing to unlock and the player's choice
    // of skill 2 stays. Only the first creation, which had to unlock skill 0, changed the equipped
    // skill.
    manager_->SetIdEquipSkin(TypeEquipment::SKILL, 2);
    Profile again(*manager_);
    EXPECT_EQ(manager_->GetIdEquipSkin(TypeEquipment::SKILL), 2);
}

TEST_F(PlayerDataManagerTest, ProfileCreationEquipsSkillZeroWhenNoneIsEquipped) {
    // Written straight to the store because SetUnlockSkin would also equip the skill, and the case
    // needs one that is owned but not equipped.
    Prefs::SetInt("DataTypeSkinSKILL0", 1);  // owned, nothing equipped
    Profile profile(*manager_);
    EXPECT_EQ(manager_->GetIdEquipSkin(TypeEquipment::SKILL), 0);
}

// ---- Keys ------------------------------------------------------------------------------

struct ItemKeys {
    TypeEquipment type;
    int id;
    const char* owned;
    const char* equipped;
    const char* videos;
};

// The key names are spelled out here because saved games depend on them: renaming a category or a
// prefix would make stored items unreadable. The id is appended as plain decimal text without a
// range check, so -4 gives "DataTypeSkinHAT-4".
TEST_F(PlayerDataManagerTest, ItemKeysArePrefixCategoryNameAndId) {
    const ItemKeys cases[] = {
        {TypeEquipment::HAT, 3, "DataTypeSkinHAT3", "DataEquipSkinHAT", "DataNumberWatchVideoHAT3"},
        {TypeEquipment::SKIN, 7, "DataTypeSkinSKIN7", "DataEquipSkinSKIN", "DataNumberWatchVideoSKIN7"},
        {TypeEquipment::PET, 12, "DataTypeSkinPET12", "DataEquipSkinPET", "DataNumberWatchVideoPET12"},
        {TypeEquipment::SKILL, 0, "DataTypeSkinSKILL0", "DataEquipSkinSKILL", "DataNumberWatchVideoSKILL0"},
        {TypeEquipment::HAT, -4, "DataTypeSkinHAT-4", "DataEquipSkinHAT", "DataNumberWatchVideoHAT-4"},
    };
    for (const ItemKeys& c : cases) {
        SCOPED_TRACE(c.owned);
        manager_->SetUnlockSkin(c.type, c.id);
        EXPECT_EQ(Prefs::GetInt(c.owned, 0), 1);
        // Unlocking also equips, so the id is already stored here. The fallback of -99 is no id in
        // the table, so an absent entry cannot pass.
        EXPECT_EQ(Prefs::GetInt(c.equipped, -99), c.id);
        manager_->SetNumberWatchVideoSkin(c.type, c.id, 4);
        EXPECT_EQ(Prefs::GetInt(c.videos, 0), 4);

        // And the reads use the same keys.
        Prefs::SetInt(c.videos, 9);
        // 9 is not the 4 written above, so the manager must have read the entry itself and not a
        // remembered value.
        EXPECT_EQ(manager_->GetNumberWatchVideoSkin(c.type, c.id), 9);
        // No case has the id 5, so this cannot be confused with the item that unlocking equipped.
        Prefs::SetInt(c.equipped, 5);
        EXPECT_EQ(manager_->GetIdEquipSkin(c.type), 5);
        Prefs::SetInt(c.owned, 0);
        EXPECT_FALSE(manager_->GetUnlockSkin(c.type, c.id));
    }
}

// One setter call with the entry it must write and the raw number expected there. Flags are stored
// as 0 and 1.
struct ScalarKey {
    const char* key;
    std::function<void(PlayerDataManager&)> write;
    int expected;
};

// Setters store the number they get, which includes the negative play count. Every switch is moved
// away from its default here, so a setter that wrote the default would fail.
TEST_F(PlayerDataManagerTest, EachValueHasItsKey) {
    const std::vector<ScalarKey> cases = {
        {"GOLD", [](PlayerDataManager& m) { m.SetGold(250); }, 250},
        {"KEY", [](PlayerDataManager& m) { m.SetKey(2); }, 2},
        {"DataMaxLevelReached", [](PlayerDataManager& m) { m.SetMaxLevelReached(8); }, 8},
        {"CurrentRewardEndGame", [](PlayerDataManager& m) { m.SetCurrentIndexRewardEndGame(4); }, 4},
        {"ProcessReceiveEndGame", [](PlayerDataManager& m) { m.SetProcessReceiveRewardEndGame(3); }, 3},
        {"FreeSpin", [](PlayerDataManager& m) { m.SetFreeSpin(false); }, 0},
        {"NumberWatchDailyVideo", [](PlayerDataManager& m) { m.SetNumberWatchDailyVideo(1); }, 1},
        {"NumberWatchVideoSpin", [](PlayerDataManager& m) { m.SetNumberWatchVideoSpin(17); }, 17},
        {"SoundSetting", [](PlayerDataManager& m) { m.SetSoundSetting(false); }, 0},
        {"MusicSetting", [](PlayerDataManager& m) { m.SetMusicSetting(false); }, 0},
        {"HoldToPunchSetting", [](PlayerDataManager& m) { m.SetHoldToPunch(true); }, 1},
        {"NoAds", [](PlayerDataManager& m) { m.SetNoAds(); }, 1},
        {"NumberPlay", [](PlayerDataManager& m) { m.SetNumberPlay(-1); }, -1},
    };
    for (const ScalarKey& c : cases) {
        c.write(*manager_);
        // The fallback is no expected value in the table, so a missing or misspelled key fails.
        EXPECT_EQ(Prefs::GetInt(c.key, -12345), c.expected) << c.key;
    }
    // The table stores only false for these two, so true is checked apart and must give 1.
    manager_->SetFreeSpin(true);
    EXPECT_EQ(Prefs::GetInt("FreeSpin", -1), 1);
    manager_->SetSoundSetting(true);
    EXPECT_EQ(Prefs::GetInt("SoundSetting", -1), 1);
}

TEST_F(PlayerDataManagerTest, TimeTextsHaveTheirKeys) {
    // The manager keeps times as text and hands them back character for character. Three different
    // times are used so that two swapped keys would show.
    manager_->SetTimeLoginSpinFreeWheel("2024-03-01T08:15:00");
    manager_->SetTimeLoginSpinVideo("2024-03-02T09:00:30");
    manager_->SetTimeLoginOpenGift("2024-03-03T23:59:59");
    EXPECT_EQ(Prefs::GetString("TimeSpinFreeWheel"), "2024-03-01T08:15:00");
    EXPECT_EQ(Prefs::GetString("TimeLoginSpinVideo"), "2024-03-02T09:00:30");
    EXPECT_EQ(Prefs::GetString("TimeLoginOpenGift"), "2024-03-03T23:59:59");
    EXPECT_EQ(manager_->GetTimeLoginSpinFreeWheel(), "2024-03-01T08:15:00");
    EXPECT_EQ(manager_->GetTimeLoginSpinVideo(), "2024-03-02T09:00:30");
    EXPECT_EQ(manager_->GetTimeLoginOpenGift(), "2024-03-03T23:59:59");
}

TEST_F(PlayerDataManagerTest, AnUnknownCategoryReadsTheDefaultAndWritesNothing) {
    // 9 belongs to no category. Reads answer as for an item that was never touched: not owned,
    // nothing equipped, no videos watched.
    const auto bogus = static_cast<TypeEquipment>(9);
    EXPECT_FALSE(manager_->GetUnlockSkin(bogus, 1));
    EXPECT_EQ(manager_->GetIdEquipSkin(bogus), -1);
    EXPECT_EQ(manager_->GetNumberWatchVideoSkin(bogus, 1), 0);
    manager_->SetUnlockSkin(bogus, 1);
    manager_->SetNumberWatchVideoSkin(bogus, 1, 2);
    // Three reads and two writes were made. The count is a lower bound because one call may report
    // more than once.
    EXPECT_GE(Errors(), 5);
    EXPECT_TRUE(log_.ContainsText("unknown item category 9"));
}

// ---- Items -----------------------------------------------------------------------------

TEST_F(PlayerDataManagerTest, UnlockingEquipsTheNewItemAndKeepsTheOldOneOwned) {
    manager_->SetUnlockSkin(TypeEquipment::HAT, 2);
    ASSERT_EQ(manager_->GetIdEquipSkin(TypeEquipment::HAT), 2);
    manager_->SetUnlockSkin(TypeEquipment::HAT, 5);
    EXPECT_EQ(manager_->GetIdEquipSkin(TypeEquipment::HAT), 5);
    EXPECT_TRUE(manager_->GetUnlockSkin(TypeEquipment::HAT, 2));
    EXPECT_TRUE(manager_->GetUnlockSkin(TypeEquipment::HAT, 5));
    // Other categories are untouched.
    EXPECT_EQ(manager_->GetIdEquipSkin(TypeEquipment::SKIN), -1);
    // An id counts only within its category: hat 5 is owned here while skin 5 is not.
    EXPECT_FALSE(manager_->GetUnlockSkin(TypeEquipment::SKIN, 5));
}

// One raw number put into several entries, and how each reader must take it.
struct StoredFlag {
    int stored;
    bool owned, freeSpin, soundOn, noAds;
};

// The readers differ on purpose of the table below: -1 owns the item but gives no free spin, and 7
// gives both while sound, music and ad removal read as false. Changing one of these comparisons
// changes what existing stores mean.
TEST_F(PlayerDataManagerTest, StoredValuesAreReadWithoutValidation) {
    // Any non-zero flag owns, any positive free spin is available, only 1 is on or removed.
    const StoredFlag cases[] = {
        {0, false, false, false, false}, {1, true, true, true, true},    {2, true, true, false, false},
        {-1, true, false, false, false}, {7, true, true, false, false},
    };
    for (const StoredFlag& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetInt("DataTypeSkinPET3", c.stored);
        Prefs::SetInt("FreeSpin", c.stored);
        Prefs::SetInt("SoundSetting", c.stored);
        Prefs::SetInt("MusicSetting", c.stored);
        Prefs::SetInt("NoAds", c.stored);
        EXPECT_EQ(manager_->GetUnlockSkin(TypeEquipment::PET, 3), c.owned);
        EXPECT_EQ(manager_->GetFreeSpin(), c.freeSpin);
        EXPECT_EQ(manager_->GetSoundSetting(), c.soundOn);
        EXPECT_EQ(manager_->GetMusicSetting(), c.soundOn);
        EXPECT_EQ(manager_->IsNoAds(), c.noAds);
    }
}

TEST_F(PlayerDataManagerTest, DailyVideoSpinsStartAtTheWheelsAllowance) {
    // The fixture created the manager while the allowance was 3. Reading 5 now shows that the
    // manager asks the shared wheel object at the time of the read and holds no copy of the
    // number.
    wheel_->NumberSpinDaily = 5;
    EXPECT_EQ(manager_->GetNumberWatchDailyVideo(), 5);
    // A stored 0 means that the day's spins are used up. It must not be taken for an absent entry,
    // or the player would get the full allowance back.
    manager_->SetNumberWatchDailyVideo(0);
    EXPECT_EQ(manager_->GetNumberWatchDailyVideo(), 0);
}

TEST_F(PlayerDataManagerTest, DailyVideoSpinsWithoutAWheelReadZeroAndSayWhy) {
    manager_->DataLuckyWheel = nullptr;
    EXPECT_EQ(manager_->GetNumberWatchDailyVideo(), 0);
    EXPECT_EQ(Errors(), 1);
    // Once a number is stored the wheel is no longer needed, so the count of errors stays at 1.
    manager_->SetNumberWatchDailyVideo(2);
    EXPECT_EQ(manager_->GetNumberWatchDailyVideo(), 2);
    EXPECT_EQ(Errors(), 1);
}

// ---- Highest level reached -------------------------------------------------------------

struct MaxLevelCase {
    int stored;  // 0: nothing stored
    int current;
    int expected;
};

// The result is the larger of the level handed in and the stored one, where an absent entry counts
// as 1. So 7 then 3 stays 7, 7 then 8 gives 8, and nothing stored then -5 gives 1.
TEST_F(PlayerDataManagerTest, HighestLevelReachedIsNeverLowered) {
    const MaxLevelCase cases[] = {
        {7, 3, 7}, {7, 7, 7}, {7, 8, 8}, {0, 1, 1}, {0, 0, 1}, {0, -5, 1}, {0, 2, 2}, {1, 2, 2},
    };
    for (const MaxLevelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " then " << c.current);
        // The value only ever rises, so each case starts from a deleted entry. Otherwise the 8
        // left by the third case would still be there when the fourth expects 1.
        Prefs::DeleteKey("DataMaxLevelReached");
        if (c.stored != 0) Prefs::SetInt("DataMaxLevelReached", c.stored);
        manager_->SetMaxLevelReached(c.current);
        EXPECT_EQ(manager_->GetMaxLevelReached(), c.expected);
    }
}

// Storing a record updates two values with different rules. With 5 stored and a record at level 2,
// the record goes back to 2 while the highest level stays 5.
TEST_F(PlayerDataManagerTest, StoringALevelRecordRaisesButNeverLowersTheHighestLevel) {
    const MaxLevelCase cases[] = {{5, 2, 5}, {5, 6, 6}, {0, 4, 4}, {9, 9, 9}};
    for (const MaxLevelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " then record level " << c.current);
        Prefs::DeleteKey("DataMaxLevelReached");
        if (c.stored != 0) Prefs::SetInt("DataMaxLevelReached", c.stored);
        DataLevel record;
        record.SetLevel(c.current);
        manager_->SetDataLevel(record);
        EXPECT_EQ(manager_->GetMaxLevelReached(), c.expected);
        EXPECT_EQ(manager_->GetDataLevel().Level(), c.current);
    }
}

// ---- Persistence -----------------------------------------------------------------------

TEST_F(PlayerDataManagerTest, EveryValueSurvivesReopeningTheStore) {
    // Formatted once, so the three stored times can be compared with the same text at the end.
    const std::string now = DateTimeText::Format(std::chrono::system_clock::now());
    {
        PlayerDataManager& m = *manager_;
        // Creating the Profile also owns and equips skill 0, which is checked after reopening.
        // Gold and keys go in through it and are read back straight from the manager.
        Profile profile(m);
        profile.AddGold(340, "test");
        profile.AddKey(2, "test");
        DataLevel record;
        record.SetLevel(6);
        record.SetLevelType(LevelType::Bonus);
        record.SetLevelCountToBonus(2);
        record.SetBonusStepInterstitialIndex(1);
        record.SetDisplayLevel(14);
        record.SetIsKeyCollected(true);
        m.SetDataLevel(record);
        m.SetUnlockSkin(TypeEquipment::PET, 4);
        m.SetUnlockSkin(TypeEquipment::HAT, 1);
        m.SetNumberWatchVideoSkin(TypeEquipment::SKIN, 8, 2);
        m.SetCurrentIndexRewardEndGame(3);
        m.SetProcessReceiveRewardEndGame(1);
        m.SetFreeSpin(false);
        m.SetTimeLoginSpinFreeWheel(now);
        m.SetNumberWatchDailyVideo(1);
        m.SetTimeLoginSpinVideo(now);
        m.SetNumberWatchVideoSpin(11);
        m.SetTimeLoginOpenGift(now);
        m.SetSoundSetting(false);
        m.SetMusicSetting(false);
        m.SetNoAds();
        m.SetNumberPlay(-1);
    }
    // Both steps are needed: reopening makes the store load what it saved, and the new manager has
    // no cached level record that could hide a loss.
    ReopenStore();
    PlayerDataManager& m = NewManager();
    EXPECT_EQ(m.GetGold(), 340);
    EXPECT_EQ(m.GetKey(), 2);
    const DataLevel& record = m.GetDataLevel();
    EXPECT_EQ(record.Level(), 6);
    EXPECT_EQ(record.LevelType(), LevelType::Bonus);
    EXPECT_EQ(record.LevelCountToBonus(), 2);
    EXPECT_EQ(record.BonusStepInterstitialIndex(), 1);
    EXPECT_EQ(record.DisplayLevel(), 14);
    EXPECT_TRUE(record.IsKeyCollected());
    // No call above set the highest level directly. It became 6 when the level 6 record was
    // stored.
    EXPECT_EQ(m.GetMaxLevelReached(), 6);
    EXPECT_TRUE(m.GetUnlockSkin(TypeEquipment::SKILL, 0));
    EXPECT_EQ(m.GetIdEquipSkin(TypeEquipment::SKILL), 0);
    EXPECT_TRUE(m.GetUnlockSkin(TypeEquipment::PET, 4));
    EXPECT_EQ(m.GetIdEquipSkin(TypeEquipment::PET), 4);
    EXPECT_EQ(m.GetIdEquipSkin(TypeEquipment::HAT), 1);
    EXPECT_EQ(m.GetNumberWatchVideoSkin(TypeEquipment::SKIN, 8), 2);
    EXPECT_EQ(m.GetCurrentIndexRewardEndGame(), 3);
    EXPECT_EQ(m.GetProcessReceiveRewardEndGame(), 1);
    EXPECT_FALSE(m.GetFreeSpin());
    EXPECT_EQ(m.GetNumberWatchDailyVideo(), 1);
    EXPECT_EQ(m.GetNumberWatchVideoSpin(), 11);
    for (const std::string& time : {m.GetTimeLoginSpinFreeWheel(), m.GetTimeLoginSpinVideo(), m.GetTimeLoginOpenGift()}) {
        EXPECT_EQ(time, now);
        // The text must also still read as a time, since equal text alone says nothing about its
        // form.
        EXPECT_TRUE(DateTimeText::Parse(time).has_value()) << time;
    }
    EXPECT_FALSE(m.GetSoundSetting());
    EXPECT_FALSE(m.GetMusicSetting());
    EXPECT_TRUE(m.IsNoAds());
    EXPECT_EQ(m.GetNumberPlay(), -1);
}

TEST_F(PlayerDataManagerTest, EveryReaderSeesAWriteAtOnce) {
    // Gold and equipped items are read from the shared store on each call, so a manager that
    // existed before the write sees it too. The level record works differently, because each
    // manager keeps its own in memory.
    PlayerDataManager& other = NewManager();
    manager_->SetGold(75);
    manager_->SetUnlockSkin(TypeEquipment::SKIN, 3);
    EXPECT_EQ(other.GetGold(), 75);
    EXPECT_EQ(other.GetIdEquipSkin(TypeEquipment::SKIN), 3);
}

// ---- Draws without repetition ------------------------------------------------------------

TEST_F(PlayerDataManagerTest, SkinIdsComeOncePerCycle) {
    // No list is cleared between the rounds: after the twelfth draw the manager starts a new cycle
    // by itself. The ids are sorted first because their order is random, and only the full set
    // from 1 to 12 is fixed.
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::vector<int> drawn;
        for (int i = 0; i < 12; ++i) drawn.push_back(manager_->GetIdSkinOtherPlayer());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << "cycle " << cycle;
    }
}

TEST_F(PlayerDataManagerTest, ClearingTheSkinListStartsANewCycle) {
    std::set<int> first;
    for (int i = 0; i < 5; ++i) first.insert(manager_->GetIdSkinOtherPlayer());
    ASSERT_EQ(first.size(), 5u);
    // Five ids are used up, so 7 are left. Without the clear, the next 12 draws would take those 7
    // and then 5 from a new cycle, which would nearly always repeat an id.
    manager_->ClearListIdSkin();
    std::vector<int> drawn;
    for (int i = 0; i < 12; ++i) drawn.push_back(manager_->GetIdSkinOtherPlayer());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(PlayerDataManagerTest, SkinDrawsFollowTheSeed) {
    // Each call uses a new manager, so every order starts from a full list and depends on the seed
    // alone.
    auto draw = [this] {
        PlayerDataManager& m = NewManager();
        std::vector<int> order;
        for (int i = 0; i < 12; ++i) order.push_back(m.GetIdSkinOtherPlayer());
        return order;
    };
    engine::Random::Seed(7);
    // Seeding has to come right before the draws, since any other use of the shared generator in
    // between would change the order.
    const std::vector<int> a = draw();
    engine::Random::Seed(7);
    EXPECT_EQ(draw(), a);
    engine::Random::Seed(8);
    EXPECT_NE(draw(), a);
}

TEST_F(PlayerDataManagerTest, NamesComeOnceEachBeforeAnyRepeats) {
    // A multiset keeps repeats, so a name drawn twice makes the comparison with the table fail,
    // and so does a name left out.
    std::multiset<std::string> drawn;
    for (std::size_t i = 0; i < NameGenerator::kCount; ++i) drawn.insert(manager_->GetName());
    const std::multiset<std::string> table(NameGenerator::Names.begin(), NameGenerator::Names.end());
    EXPECT_EQ(drawn, table);
    // The next draw starts a new cycle from the whole table.
    EXPECT_EQ(table.count(manager_->GetName()), 1u);
    // Clearing the skin list leaves the name cycle alone.
    manager_->ClearListIdSkin();
    std::set<std::string> second;
    // Starts at 1 because the check above already took the first name of this cycle. The remaining
    // draws must all differ, although the skin list was cleared in the middle.
    for (std::size_t i = 1; i < NameGenerator::kCount; ++i) second.insert(manager_->GetName());
    EXPECT_EQ(second.size(), NameGenerator::kCount - 1);
}

TEST_F(PlayerDataManagerTest, ACopyStartsWithEmptyListsAndNoListeners) {
    manager_->actionUITop.Subscribe([](TypeItem) {});
    // Leaves one id in the original's list. A copy that took the list over would give that id and
    // then 11 from a new cycle, which would most likely contain it again.
    for (int i = 0; i < 11; ++i) manager_->GetIdSkinOtherPlayer();
    const PlayerDataManager copy(*manager_);
    EXPECT_FALSE(copy.actionUITop.HasSubscribers());
    // The wheel is shared between the managers and not duplicated, so both see the same daily
    // allowance.
    EXPECT_EQ(copy.DataLuckyWheel, manager_->DataLuckyWheel);
    // Drawing changes the manager and `copy` is const, so the draws are made on a second copy.
    PlayerDataManager clone(copy);
    std::set<int> drawn;
    for (int i = 0; i < 12; ++i) drawn.insert(clone.GetIdSkinOtherPlayer());
    EXPECT_EQ(drawn.size(), 12u);
}

}  // namespace
}  // namespace data_test
