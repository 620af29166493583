/*
 * Tests the preference store through its static functions: typed reads and writes, deletion, odd
 * keys, refused values, a closed store and the default data folder. The functions share one store,
 * which the fixture opens before each of its tests and closes afterwards. Many tests set values,
 * restart the store and read again, so that a value held only in memory would be noticed. Some
 * also count rows through a second SQLite connection, which shows what the file holds
 * independently of the store's own reads. The data folder test needs no store and changes
 * environment variables instead.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "tests/engine/storage/PrefsFixture.h"

namespace engine::test {
namespace {

class PrefsTest : public PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        std::string error;
        // A fatal failure here makes googletest skip the test body, so the tests can rely on an
        // open store.
        ASSERT_TRUE(Prefs::Open(dataDir_, &error)) << error;
    }

    // Counts rows through a connection of its own, to see what is really in the file.
    int64_t StoredRowCount() const {
        sqlite3* db = nullptr;
        // Stays -1 if the file cannot be opened or queried, which keeps a failure distinct from an
        // empty table's 0.
        int64_t count = -1;
        if (sqlite3_open_v2(DbFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                count = sqlite3_column_int64(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return count;
    }
};

TEST_F(PrefsTest, OpenCreatesTheDatabaseInTheDataFolder) {
    EXPECT_TRUE(Prefs::IsOpen());
    // The file is expected right after opening, before anything has been set.
    EXPECT_TRUE(std::filesystem::is_regular_file(DbFile()));
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
    ASSERT_TRUE(Prefs::SetInt("GOLD", 250));
    ASSERT_TRUE(Prefs::SetFloat("volume", 0.75f));
    ASSERT_TRUE(Prefs::SetString("DataLevel", R"({"level":3,"isKeyCollected":false})"));
    Restart();
    EXPECT_EQ(Prefs::GetInt("GOLD", 0), 250);
    // Exact comparison works because 0.75 has an exact binary form and is stored without loss.
    EXPECT_EQ(Prefs::GetFloat("volume", 0.0f), 0.75f);
    EXPECT_EQ(Prefs::GetString("DataLevel", ""), R"({"level":3,"isKeyCollected":false})");
}

TEST_F(PrefsTest, ASyncedSetIsInTheFileAtOnceAndLaterSetsStillWork) {
    ASSERT_TRUE(Prefs::SetIntSynced("IapGranted_token", 1));
    // Counted while the store is still open, so the row must already be committed and visible to
    // another connection, not merely written on close.
    EXPECT_EQ(StoredRowCount(), 1);
    ASSERT_TRUE(Prefs::SetInt("GOLD", 5));
    Restart();
    EXPECT_EQ(Prefs::GetInt("IapGranted_token", 0), 1);
    EXPECT_EQ(Prefs::GetInt("GOLD", 0), 5);
    Prefs::Close();
    EXPECT_FALSE(Prefs::SetIntSynced("IapGranted_other", 1));
}

TEST_F(PrefsTest, ReadsReflectEverySet) {
    ASSERT_TRUE(Prefs::SetInt("count", 1));
    // Read back without a restart, so a stale value kept from before the second set would show up
    // here.
    EXPECT_EQ(Prefs::GetInt("count", 0), 1);
    ASSERT_TRUE(Prefs::SetInt("count", 2));
    EXPECT_EQ(Prefs::GetInt("count", 0), 2);
    ASSERT_TRUE(Prefs::SetString("name", "a"));
    ASSERT_TRUE(Prefs::SetString("name", "bb"));
    EXPECT_EQ(Prefs::GetString("name", ""), "bb");
    Restart();
    EXPECT_EQ(Prefs::GetInt("count", 0), 2);
    EXPECT_EQ(Prefs::GetString("name", ""), "bb");
}

// Every read names a default; it is returned for a missing key and for a key of another type.
struct ReadCase {
    const char* key;
    int32_t expectedInt;
    float expectedFloat;
    const char* expectedString;
};

TEST_F(PrefsTest, ReadsGiveTheDefaultForMissingKeysAndOtherTypes) {
    constexpr int32_t kIntDefault = -1;
    constexpr float kFloatDefault = -1.5f;
    constexpr const char* kStringDefault = "default";
    ASSERT_TRUE(Prefs::SetInt("int", 7));
    ASSERT_TRUE(Prefs::SetFloat("float", 2.5f));
    ASSERT_TRUE(Prefs::SetString("text", "hello"));
    ASSERT_TRUE(Prefs::SetString("digits", "42"));
    ASSERT_TRUE(Prefs::SetFloat("whole float", 3.0f));
    ASSERT_TRUE(Prefs::SetString("empty text", ""));

    const ReadCase cases[] = {
        {"int", 7, kFloatDefault, kStringDefault},
        {"float", kIntDefault, 2.5f, kStringDefault},
        {"text", kIntDefault, kFloatDefault, "hello"},
        {"digits", kIntDefault, kFloatDefault, "42"},        // text is never parsed as a number
        {"whole float", kIntDefault, 3.0f, kStringDefault},  // a float stays a float, even 3.0
        {"empty text", kIntDefault, kFloatDefault, ""},
        {"missing", kIntDefault, kFloatDefault, kStringDefault},
        {"INT", kIntDefault, kFloatDefault, kStringDefault},  // keys are case-sensitive
    };
    // The first pass reads what the sets left behind, the second what was loaded again from the
    // file. A type lost in storage, such as 3.0 coming back as an int, would fail only in the
    // second.
    for (int pass = 0; pass < 2; ++pass) {
        for (const ReadCase& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (pass == 0 ? "" : " after restart"));
            EXPECT_EQ(Prefs::GetInt(c.key, kIntDefault), c.expectedInt);
            EXPECT_EQ(Prefs::GetFloat(c.key, kFloatDefault), c.expectedFloat);
            EXPECT_EQ(Prefs::GetString(c.key, kStringDefault), c.expectedString);
        }
        Restart();
    }
    // Without a default argument, a missing key reads as 0 or as empty text.
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetString("missing"), "");
}

TEST_F(PrefsTest, ASetReplacesTheValueAndItsType) {
    ASSERT_TRUE(Prefs::SetInt("slot", 5));
    ASSERT_TRUE(Prefs::SetString("slot", "five"));
    EXPECT_EQ(Prefs::GetInt("slot", -1), -1);
    EXPECT_EQ(Prefs::GetString("slot", ""), "five");
    Restart();
    EXPECT_EQ(Prefs::GetInt("slot", -1), -1);
    EXPECT_EQ(Prefs::GetString("slot", ""), "five");
    // One row shows that the text replaced the int under the same key instead of being stored
    // beside it.
    EXPECT_EQ(StoredRowCount(), 1);
}

TEST_F(PrefsTest, IntsKeepTheirFullRange) {
    const int32_t values[] = {0, -1, 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    for (size_t i = 0; i < std::size(values); ++i) ASSERT_TRUE(Prefs::SetInt("int" + std::to_string(i), values[i]));
    Restart();
    // The default 12345 is not among the values, so a lost key cannot pass for a stored one.
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Prefs::GetInt("int" + std::to_string(i), 12345), values[i]);
}

TEST_F(PrefsTest, FloatsComeBackBitForBit) {
    const float values[] = {0.1f,
                            -3.75f,
                            -0.0f,
                            FLT_MAX,
                            FLT_MIN,
                            FLT_TRUE_MIN,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < std::size(values); ++i) ASSERT_TRUE(Prefs::SetFloat("f" + std::to_string(i), values[i]));
    Restart();
    for (size_t i = 0; i < std::size(values); ++i) {
        const float stored = Prefs::GetFloat("f" + std::to_string(i), 12345.0f);
        // Bytes are compared because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&stored, &values[i], sizeof stored), 0)
            << "value " << values[i] << " came back " << stored;
    }
}

// SQLite turns NaN into NULL, so it would silently read back as missing after a restart.
TEST_F(PrefsTest, ANaNFloatIsRefusedAndKeepsTheOldValue) {
    ASSERT_TRUE(Prefs::SetFloat("speed", 1.5f));
    EXPECT_FALSE(Prefs::SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
    // The refused set must leave the old value in memory; the read after the restart checks the
    // same for the file.
    EXPECT_EQ(Prefs::GetFloat("speed", 0.0f), 1.5f);
    const std::vector<std::string> errors = Errors();
    // Exactly one error is logged, and it must name the key so that the caller can be found.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("speed"), std::string::npos) << errors[0];
    Restart();
    EXPECT_EQ(Prefs::GetFloat("speed", 0.0f), 1.5f);
}

TEST_F(PrefsTest, HasKeyAndDeleteKey) {
    EXPECT_FALSE(Prefs::HasKey("KEY"));
    // Zero is stored on purpose: it equals GetInt's usual default, so only HasKey can tell this
    // key from a missing one.
    ASSERT_TRUE(Prefs::SetInt("KEY", 0));
    ASSERT_TRUE(Prefs::SetInt("other", 1));
    EXPECT_TRUE(Prefs::HasKey("KEY"));
    ASSERT_TRUE(Prefs::DeleteKey("KEY"));
    EXPECT_FALSE(Prefs::HasKey("KEY"));
    EXPECT_EQ(Prefs::GetInt("KEY", 9), 9);
    // Deleting a key that does not exist counts as success; false is not a sign that the key was
    // absent.
    EXPECT_TRUE(Prefs::DeleteKey("never stored"));
    Restart();
    EXPECT_FALSE(Prefs::HasKey("KEY"));
    EXPECT_TRUE(Prefs::HasKey("other"));
}

TEST_F(PrefsTest, DeleteAllEmptiesTheStoreForGood) {
    ASSERT_TRUE(Prefs::SetInt("a", 1));
    ASSERT_TRUE(Prefs::SetString("b", "2"));
    ASSERT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    // After the restart the table itself must still exist and be empty, since a missing table
    // would give -1. The set that follows shows the store remains usable.
    EXPECT_EQ(StoredRowCount(), 0);
    ASSERT_TRUE(Prefs::SetInt("a", 3));
    EXPECT_EQ(Prefs::GetInt("a", 0), 3);
}

// Keys come from outside (item ids, package names): they are bound, never pasted into SQL.
TEST_F(PrefsTest, KeysAndTextsThatLookLikeSqlRoundTrip) {
    const std::vector<std::string> keys = {
        "it's",
        "say \"hi\"",
        "'); DROP TABLE prefs; --",
        "\" OR 1=1 --",
        "x' OR '1'='1",
        "%",
        "_",
        "a;b",
        "?1",
        ":name",
        "@p",
        "$v",
        "",
        " ",
        "line\nbreak",
        "ключ 鍵 🔑",
        "TamberPromoVersion_com.example.app",
        std::string(4096, 'k'),
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        // Each key gets its own number, 100 for the first and 101 for the next, so two keys that
        // were mixed up would be found, not just a missing one.
        ASSERT_TRUE(Prefs::SetInt(keys[i], static_cast<int32_t>(i) + 100)) << keys[i];
    }
    ASSERT_TRUE(Prefs::SetString("note", "'); DELETE FROM prefs; --"));
    Restart();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(Prefs::GetInt(keys[i], -1), static_cast<int32_t>(i) + 100) << keys[i];
    }
    EXPECT_EQ(Prefs::GetString("note", ""), "'); DELETE FROM prefs; --");
    // The 18 keys and the note make 19 rows, so no two keys were merged and no text ran as a
    // statement.
    EXPECT_EQ(StoredRowCount(), static_cast<int64_t>(keys.size()) + 1);
    ASSERT_TRUE(Prefs::DeleteKey("'); DROP TABLE prefs; --"));
    Restart();
    EXPECT_FALSE(Prefs::HasKey("'); DROP TABLE prefs; --"));
    // Exactly one row is gone: the delete matched the whole key literally and left the others
    // alone.
    EXPECT_EQ(StoredRowCount(), static_cast<int64_t>(keys.size()));
}

TEST_F(PrefsTest, AClosedStoreLogsSetsAndReadsDefaults) {
    ASSERT_TRUE(Prefs::SetInt("GOLD", 10));
    Prefs::Close();
    EXPECT_FALSE(Prefs::SetInt("GOLD", 99));
    EXPECT_FALSE(Prefs::SetString("name", "x"));
    EXPECT_FALSE(Prefs::SetFloat("speed", 1.0f));
    EXPECT_FALSE(Prefs::DeleteKey("GOLD"));
    EXPECT_FALSE(Prefs::DeleteAll());
    const std::vector<std::string> errors = Errors();
    // Each of the five refused changes logs one error, in call order, so the first entry belongs
    // to SetInt on "GOLD".
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("GOLD"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("not open"), std::string::npos) << errors[0];
    // The stored 10 must not be readable once the store is closed; the default comes back.
    EXPECT_EQ(Prefs::GetInt("GOLD", -1), -1);
    EXPECT_EQ(Prefs::GetString("name", "d"), "d");
    EXPECT_FALSE(Prefs::HasKey("GOLD"));

    std::string error;
    ASSERT_TRUE(Prefs::Open(dataDir_, &error)) << error;
    // Still 10 and not 99: changes refused while closed are dropped, not kept and applied at the
    // next open.
    EXPECT_EQ(Prefs::GetInt("GOLD", -1), 10);
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_FALSE(Prefs::HasKey("speed"));
}

// Sets an environment variable for the test's lifetime and restores it afterwards.
class ScopedEnv {
public:
    // A null value means the variable is unset for the lifetime of the object. Only the pointer to
    // the name is kept, so the name must outlive the object; the string literals used here do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may become invalid once the
        // variable is changed.
        if (const char* old = getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// One pair of environment values and the folder that should result from it.
struct DataDirCase {
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    const char* expected;
};

TEST(PrefsDefaultDataDir, FollowsXdgDataHomeThenHome) {
    const DataDirCase cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/somegame"},
        {nullptr, "/home/ann", "/home/ann/.local/share/somegame"},
        {"", "/home/ann", "/home/ann/.local/share/somegame"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/somegame"},  // XDG ignores relative paths
    };
    for (const DataDirCase& c : cases) {
        SCOPED_TRACE(c.xdgDataHome != nullptr ? c.xdgDataHome : "(unset)");
        // Both guards end with each pass of the loop, so every case starts from the original
        // environment and no setting leaks into the next one.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Prefs::DefaultDataDir("somegame"), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace engine::test
