/*
 * Checks the level record first as a value, then as something kept in the preferences. The value
 * tests turn records into JSON and readable text and back, using two fixed records: the defaults
 * and a sample. The storage tests go through the player data manager, which reads the stored text
 * once, caches the record and writes JSON when a record is set. Both halves share the table of
 * unreadable texts, so each text that the parser rejects is also tried as a stored value. A new
 * manager stands for a restart, because it begins without a cached record.
 */
#include "data/DataLevel.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/data/PlayerDataFixture.h"

using engine::Prefs;

namespace data_test {
namespace {

// Every member differs from its default, and the numbers also differ from one another. A member
// that is dropped or swapped with another on the way through JSON therefore can't go unnoticed.
DataLevel Sample() {
    DataLevel record;
    record.SetLevel(4);
    record.SetLevelType(LevelType::Bonus);
    record.SetLevelCountToBonus(3);
    record.SetBonusStepInterstitialIndex(2);
    record.SetBonusLevelIndex(1);
    record.SetDisplayLevel(9);
    record.SetIsKeyCollected(true);
    return record;
}

// Spelled out instead of being produced by ToJson, so a change to a default, a member name or the
// order breaks the test. The kind is written as a number, 2 being NormalLevel.
constexpr const char* kDefaultJson =
    R"({"level":1,"levelType":2,"levelCountToBonus":-1,"bonusStepInterstitialIndex":-1,)"
    R"("bonusLevelIndex":0,"displayLevel":1,"isKeyCollected":false})";
constexpr const char* kSampleJson =
    R"({"level":4,"levelType":0,"levelCountToBonus":3,"bonusStepInterstitialIndex":2,)"
    R"("bonusLevelIndex":1,"displayLevel":9,"isKeyCollected":true})";

TEST(DataLevel, JsonIsCompactWithTheSevenMembersInOrder) {
    EXPECT_EQ(DataLevel().ToJson(), kDefaultJson);
    EXPECT_EQ(Sample().ToJson(), kSampleJson);
}

TEST(DataLevel, JsonReadsBackToTheSameRecord) {
    for (const DataLevel& record : {DataLevel(), Sample()}) {
        std::string error;
        // Records are compared as well as their texts: equal text alone would miss a member that
        // ToJson leaves out.
        const auto back = DataLevel::FromJson(record.ToJson(), &error);
        ASSERT_TRUE(back.has_value()) << error;
        EXPECT_EQ(*back, record);
        EXPECT_EQ(back->ToJson(), record.ToJson());
    }
}

TEST(DataLevel, TextFormNamesEveryFieldAndTheLevelKind) {
    EXPECT_EQ(DataLevel().ToString(),
              "level: 1, levelType: NormalLevel, levelCountToBonus: -1, bonusStepInterstitialIndex: -1, "
              "bonusLevelIndex: 0, displayLevel: 1, isKeyCollected: false");
    EXPECT_EQ(Sample().ToString(),
              "level: 4, levelType: Bonus, levelCountToBonus: 3, bonusStepInterstitialIndex: 2, "
              "bonusLevelIndex: 1, displayLevel: 9, isKeyCollected: true");
}

TEST(DataLevel, TextFormOfAKindOutsideTheEnumerationIsItsNumber) {
    DataLevel record;
    // The cast makes a value that no enumerator has. The text form still has to print it, although
    // FromJson refuses the same 7.
    record.SetLevelType(static_cast<LevelType>(7));
    // The comma belongs to the search, so that a longer number beginning with 7 wouldn't match.
    EXPECT_NE(record.ToString().find("levelType: 7,"), std::string::npos);
}

struct Readable {
    const char* text;
    DataLevel expected;
};

// Absent members keep their defaults, so {"level":12} gives level 12 with everything else as in a
// new record. The kind may be given as a number or by name: 1 and "Tutorial" read alike.
TEST(DataLevel, SpacingMissingAndUnknownMembersStillRead) {
    DataLevel levelOnly;
    levelOnly.SetLevel(12);
    DataLevel tutorial;
    tutorial.SetLevelType(LevelType::Tutorial);
    tutorial.SetIsKeyCollected(true);
    const Readable cases[] = {
        {R"({ "level" : 4, "levelType" : 0, "levelCountToBonus" : 3, "bonusStepInterstitialIndex" : 2,
              "bonusLevelIndex" : 1, "displayLevel" : 9, "isKeyCollected" : true })",
         Sample()},
        {R"({"isKeyCollected":true,"displayLevel":9,"bonusLevelIndex":1,"bonusStepInterstitialIndex":2,
             "levelCountToBonus":3,"levelType":0,"level":4})",
         Sample()},
        {R"({})", DataLevel()},
        {R"({"level":12})", levelOnly},
        {R"({"levelType":1,"isKeyCollected":true,"extra":"ignored"})", tutorial},
        {R"({"levelType":"Tutorial","isKeyCollected":true})", tutorial},
    };
    for (const Readable& c : cases) {
        std::string error;
        const auto record = DataLevel::FromJson(c.text, &error);
        // Must stop the test on failure, since the next line dereferences the result.
        ASSERT_TRUE(record.has_value()) << c.text << ": " << error;
        EXPECT_EQ(*record, c.expected) << c.text;
    }
}

// A text that FromJson must refuse, with part of the message expected for it.
struct Unreadable {
    const char* text;
    const char* reason;
};

// `reason` is a fragment of the reason given.
const Unreadable kUnreadable[] = {
    {"not json", "invalid JSON: parse error at line 1"},
    {R"({"level":4,)", "invalid JSON"},
    {"level: 4, levelType: NormalLevel", "invalid JSON"},
    {"[1,2,3]", "expected an object, got an array"},
    {"\"text\"", "expected an object, got a string"},
    {"null", "expected an object, got null"},
    {"42", "expected an object, got a number"},
    {R"({"level":"4"})", "level: expected a whole number, got a string"},
    {R"({"level":2.5})", "level: expected a whole number, got a number"},
    {R"({"level":null})", "level: expected a whole number, got null"},
    {R"({"displayLevel":true})", "displayLevel: expected a whole number, got true/false"},
    {R"({"level":3000000000})", "level: out of the 32-bit range"},
    {R"({"level":-3000000000})", "level: out of the 32-bit range"},
    {R"({"levelType":"Normal"})", "levelType: 'Normal' is not a LevelType (one of: Bonus, Tutorial, NormalLevel)"},
    {R"({"levelType":7})", "levelType: 7 is not the number of a LevelType"},
    {R"({"levelType":-1})", "levelType: -1 is not the number of a LevelType"},
    {R"({"isKeyCollected":1})", "isKeyCollected: expected true or false, got a number"},
    {R"({"isKeyCollected":"false"})", "isKeyCollected: expected true or false, got a string"},
};

TEST(DataLevel, MalformedTextGivesNoRecordAndSaysWhy) {
    for (const Unreadable& c : kUnreadable) {
        std::string error;
        EXPECT_FALSE(DataLevel::FromJson(c.text, &error).has_value()) << c.text;
        // Only a fragment is searched for, so the table doesn't depend on the full wording of the
        // JSON library's parse errors.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

// ---- Through the player data -----------------------------------------------------------

using DataLevelStorageTest = PlayerDataFixture;

TEST_F(DataLevelStorageTest, SettingTheRecordStoresItsJsonAndCachesIt) {
    manager_->SetDataLevel(Sample());
    EXPECT_EQ(Prefs::GetString("DataLevel"), kSampleJson);
    EXPECT_EQ(manager_->GetDataLevel(), Sample());
    // The first manager would answer from its cache; a new one has to read the stored text, which
    // shows that the record really was written.
    PlayerDataManager& restarted = NewManager();
    EXPECT_EQ(restarted.GetDataLevel(), Sample());
}

TEST_F(DataLevelStorageTest, TheRecordIsReadOnceAndThenServedFromTheCache) {
    Prefs::SetString("DataLevel", kSampleJson);
    DataLevel& record = manager_->GetDataLevel();
    EXPECT_EQ(record, Sample());
    // The preferences are changed behind the manager's back. It must go on serving the sample, and
    // at the same address, because callers hold references to the cached record.
    Prefs::SetString("DataLevel", kDefaultJson);
    EXPECT_EQ(&manager_->GetDataLevel(), &record);
    EXPECT_EQ(manager_->GetDataLevel(), Sample());

    // Callers change the cached record and store it back.
    record.SetDisplayLevel(10);
    // The argument is the cached record itself, so storing must cope with being handed its own
    // cache. The change to 10 was already visible to other holders of the reference; this call is
    // what writes it to the preferences.
    manager_->SetDataLevel(record);
    EXPECT_EQ(&manager_->GetDataLevel(), &record);
    EXPECT_EQ(DataLevel::FromJson(Prefs::GetString("DataLevel"), nullptr)->DisplayLevel(), 10);
}

// An unreadable record gives a new one, is said on standard error whatever the log switch says,
// and is kept under its recovery key before anything replaces it.
TEST_F(DataLevelStorageTest, AnUnreadableStoredRecordGivesANewOneAndIsKeptUnderItsRecoveryKey) {
    for (const Unreadable& c : kUnreadable) {
        SCOPED_TRACE(c.text);
        log_.Clear();
        Prefs::SetString("DataLevel", c.text);
        // A new manager for each text, as one that had already cached a record wouldn't read the
        // stored value again.
        PlayerDataManager& m = NewManager();
        // Logging is off only around the reads, to show that the error gets through regardless. It
        // is switched back on before the assertions.
        engine::Log::SetEnabled(false);
        EXPECT_EQ(m.GetDataLevel(), DataLevel());
        EXPECT_EQ(m.GetDataLevel(), DataLevel());  // cached: one error per run
        engine::Log::SetEnabled(true);
        ASSERT_EQ(Errors(), 1);
        EXPECT_TRUE(log_.ContainsText("the stored \"DataLevel\" does not read ("));
        EXPECT_TRUE(log_.ContainsText(c.reason));
        EXPECT_TRUE(log_.ContainsText("its value is kept as \"DataLevel.unreadable\""));
        EXPECT_EQ(Prefs::GetString("DataLevel.unreadable"), c.text);
        EXPECT_EQ(m.GetMaxLevelReached(), 1);

        // Storing a good record replaces the main key only. The text kept for recovery must
        // survive it.
        m.SetDataLevel(Sample());
        EXPECT_EQ(Prefs::GetString("DataLevel"), kSampleJson);
        EXPECT_EQ(Prefs::GetString("DataLevel.unreadable"), c.text);
        // These keys outlive the manager, so they are removed to keep one case from influencing
        // the next. The main key needs no removal, as each round overwrites it.
        Prefs::DeleteKey("DataMaxLevelReached");
        Prefs::DeleteKey("DataLevel.unreadable");
    }
}

TEST_F(DataLevelStorageTest, AnEmptyStoredTextIsANewRecordWithoutComplaint) {
    Prefs::SetString("DataLevel", "");
    EXPECT_EQ(manager_->GetDataLevel(), DataLevel());
    // Unlike the unreadable texts, this fallback to the defaults must not be counted as an error.
    EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace data_test
