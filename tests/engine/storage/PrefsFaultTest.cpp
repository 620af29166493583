// Writes that fail are reported as failures: a lock held by a second connection, a full disk on
// a small file system of its own. Balances are read from the file inside the write; values that
// do not read are kept under a recovery key; transactions store all their writes or none.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsDatabase.h"
#include "tests/engine/storage/PrefsFixture.h"
#include "tests/engine/storage/SecondConnection.h"
#include "tests/support/SmallFileSystem.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// The store is open when a test body starts. Tests that prepare the file from outside close it
// first and reopen it afterwards.
class PrefsFaultTest : public PrefsFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Prefs::Open(dataDir_, &error)) << error;
    }
};

TEST_F(PrefsFaultTest, AWriteWhileAnotherConnectionHoldsTheLockFailsAndChangesNothing) {
    ASSERT_TRUE(Prefs::SetInt("GOLD", 4300));
    SecondConnection other(DbFile());
    // Holds the write lock until the COMMIT further down, so the two writes in between cannot get
    // it.
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other.Exec("INSERT OR REPLACE INTO prefs VALUES ('other', 1)"));
    // The game switches its log off; a failed save is said all the same.
    Log::SetEnabled(false);
    EXPECT_FALSE(Prefs::SetInt("GOLD", 5300));
    // Taken after the first failure and compared after the second: failures in a row share one
    // number.
    const int spell = Prefs::FailureSpell();
    EXPECT_FALSE(Prefs::AddInt("GOLD", 1000));
    Log::SetEnabled(true);
    EXPECT_EQ(Prefs::GetInt("GOLD", 0), 4300);
    EXPECT_EQ(Prefs::LastFailureKind(), Prefs::FailureKind::Locked);
    EXPECT_EQ(Prefs::FailureSpell(), spell) << "one spell of failures, told once";
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors()[0].find("SetInt(\"GOLD\") failed on '" + DbFile().string() + "': the database is locked by another program"),
              std::string::npos)
        << Errors()[0];

    // With the lock gone the same addition succeeds, 4300 + 1000 = 5300, and the success resets
    // the failure kind to None.
    ASSERT_TRUE(other.Exec("COMMIT"));
    EXPECT_TRUE(Prefs::AddInt("GOLD", 1000));
    EXPECT_EQ(Prefs::LastFailureKind(), Prefs::FailureKind::None);
    // Reopening shows that 5300 is in the file and not just in memory.
    Restart();
    EXPECT_EQ(Prefs::GetInt("GOLD", 0), 5300);
}

TEST_F(PrefsFaultTest, ATransactionStoresAllItsWritesOrNone) {
    int committed = 0;
    ASSERT_TRUE(Prefs::Begin());
    ASSERT_TRUE(Prefs::SetInt("GOLD", 12000));
    ASSERT_TRUE(Prefs::SetString("token", "abc"));
    // The rollback must drop this callback together with the writes; committed is still 0
    // afterwards.
    Prefs::AfterCommit([&] { ++committed; });
    EXPECT_EQ(Prefs::GetInt("GOLD", 0), 12000) << "the transaction reads its own writes";
    Prefs::Rollback();
    EXPECT_FALSE(Prefs::HasKey("GOLD"));
    EXPECT_EQ(committed, 0);

    ASSERT_TRUE(Prefs::Begin());
    ASSERT_TRUE(Prefs::SetInt("GOLD", 12000));
    ASSERT_TRUE(Prefs::Begin());  // a nested pair joins the outer one
    ASSERT_TRUE(Prefs::SetInt("DataTypeSkinSKIN6", 1));
    // The inner commit succeeds but stores nothing for good yet: a callback registered after it
    // still waits for the outer commit, which runs it once.
    ASSERT_TRUE(Prefs::Commit());
    Prefs::AfterCommit([&] { ++committed; });
    EXPECT_EQ(committed, 0);
    ASSERT_TRUE(Prefs::Commit(true));
    EXPECT_EQ(committed, 1);
    Restart();
    EXPECT_EQ(Prefs::GetInt("GOLD", 0), 12000);
    EXPECT_EQ(Prefs::GetInt("DataTypeSkinSKIN6", 0), 1);

    // Locked out at its start: nothing is stored, nothing runs.
    SecondConnection other(DbFile());
    // Takes the write lock without writing anything. Begin has to fail here already, not at the
    // first set inside the transaction.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    EXPECT_FALSE(Prefs::Begin());
    ASSERT_TRUE(other.Exec("ROLLBACK"));
}

// Another connection's change is never lost to a stale copy in memory.
TEST_F(PrefsFaultTest, AddIntReadsTheStoredValueInsideTheWriteAndKeepsTo32Bits) {
    ASSERT_TRUE(Prefs::SetInt("GOLD", 100));
    SecondConnection other(DbFile());
    // The store last wrote 100 itself. An addition based on that copy would give 105 and lose this
    // change; reading the file gives 1005.
    ASSERT_TRUE(other.Exec("UPDATE prefs SET value = 1000 WHERE key = 'GOLD'"));
    int32_t result = 0;
    ASSERT_TRUE(Prefs::AddInt("GOLD", 5, &result));
    EXPECT_EQ(result, 1005);
    EXPECT_EQ(Prefs::GetInt("GOLD", 0), 1005);
    // A key that is absent counts as 0, so the result is -7.
    ASSERT_TRUE(Prefs::AddInt("NEW", -7, &result));
    EXPECT_EQ(result, -7);

    // Results are held at the ends of the range and do not wrap: 2147483646 + 10 becomes
    // 2147483647.
    ASSERT_TRUE(Prefs::SetInt("GOLD", std::numeric_limits<int32_t>::max() - 1));
    ASSERT_TRUE(Prefs::AddInt("GOLD", 10, &result));
    EXPECT_EQ(result, std::numeric_limits<int32_t>::max());
    // The amount itself may exceed 32 bits. Cut to 32 bits it would be -705032704 and the sum
    // 1442450943, so the minimum expected here also shows that it is added at full width.
    ASSERT_TRUE(Prefs::AddInt("GOLD", -int64_t{5000000000}, &result));
    EXPECT_EQ(result, std::numeric_limits<int32_t>::min());
}

struct UnreadableCase {
    const char* name;
    // Pasted into the INSERT as it stands, so it has to be a complete SQL literal, quotes
    // included.
    const char* sql;     // the stored value
    const char* stored;  // typeof:quote of what the recovery key keeps
};

TEST_F(PrefsFaultTest, AnUnreadableBalanceIsKeptUnderItsRecoveryKeyBeforeAnythingReplacesIt) {
    // One case for each way a stored value can fail to be a 32-bit integer: three have another
    // type, and 1099511627776 is an integer that is too large.
    const UnreadableCase cases[] = {
        {"text", "'lots'", "text:'lots'"},
        {"blob", "x'00ff'", "blob:X'00FF'"},
        {"beyond 32 bits", "1099511627776", "integer:1099511627776"},
        {"a real", "2.5", "real:2.5"},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is changed while the store is closed, so the reopened store meets it as it would
        // at a start.
        Prefs::Close();
        {
            SecondConnection other(DbFile());
            // Also removes the recovery key of the previous case, which could otherwise satisfy
            // the check at the end.
            ASSERT_TRUE(other.Exec("DELETE FROM prefs"));
            ASSERT_TRUE(other.Exec(std::string("INSERT INTO prefs VALUES ('GOLD', ") + c.sql + ")"));
        }
        Restart();
        // Drops what the restart and earlier cases logged, so that the count of exactly one error
        // below belongs to this case.
        log_.Clear();
        Log::SetEnabled(false);
        EXPECT_TRUE(Prefs::KeepUnreadableInt("GOLD"));
        Log::SetEnabled(true);
        // The unreadable value reads as the default, and the addition below starts from 0 as well:
        // 0 + 10 = 10.
        EXPECT_EQ(Prefs::GetInt("GOLD", 0), 0);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("the stored \"GOLD\" does not read"), std::string::npos) << Errors()[0];
        EXPECT_NE(Errors()[0].find("kept as \"GOLD.unreadable\""), std::string::npos) << Errors()[0];
        int32_t result = 0;
        ASSERT_TRUE(Prefs::AddInt("GOLD", 10, &result));
        EXPECT_EQ(result, 10);
        SecondConnection check(DbFile());
        // The recovery key keeps type and value unchanged: the text stays text and the real stays
        // 2.5, with no conversion to an integer.
        EXPECT_EQ(check.Stored("GOLD.unreadable"), c.stored);
        EXPECT_EQ(check.Stored("GOLD"), "integer:10");
    }
}

// A value no reader takes (here a blob) is kept by the store itself when a plain set replaces it.
TEST_F(PrefsFaultTest, ASetOverAValueNoReaderTakesKeepsItFirst) {
    Prefs::Close();
    {
        SecondConnection other(DbFile());
        ASSERT_TRUE(other.Exec("INSERT INTO prefs VALUES ('DataLevel', x'0102')"));
    }
    Restart();
    // Nothing asks for the old value to be kept here, unlike the balance test with its call to
    // KeepUnreadableInt; the set alone must copy the blob aside before it replaces it.
    ASSERT_TRUE(Prefs::SetString("DataLevel", "{}"));
    SecondConnection check(DbFile());
    EXPECT_EQ(check.Stored("DataLevel.unreadable"), "blob:X'0102'");
    EXPECT_EQ(check.Stored("DataLevel"), "text:'{}'");
}

TEST_F(PrefsFaultTest, AnotherProgramsDatabaseIsRefusedUntouchedAndAnEmptyOneIsFinished) {
    Prefs::Close();
    const fs::path foreign = root_ / "foreign";
    fs::create_directories(foreign);
    {
        SecondConnection other(foreign / "prefs.db");
        // A table named prefs is not enough to be accepted: the extra table users makes the file
        // foreign, and the error names it.
        ASSERT_TRUE(other.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"));
        ASSERT_TRUE(other.Exec("CREATE TABLE users (name TEXT)"));
    }
    // Read after the second connection has closed, so the comparison after the refused open covers
    // the finished file. The check for a -wal file shows that the journal mode was not switched
    // either.
    const std::string before = testing_support::ReadFile(foreign / "prefs.db");
    std::string error;
    EXPECT_FALSE(Prefs::Open(foreign, &error));
    EXPECT_NE(error.find("it is another program's database (tables users)"), std::string::npos) << error;
    EXPECT_EQ(testing_support::ReadFile(foreign / "prefs.db"), before);
    EXPECT_FALSE(fs::exists(foreign / "prefs.db-wal"));

    // A header and no tables: what a kill during the first start leaves.
    const fs::path cut = root_ / "cut";
    fs::create_directories(cut);
    {
        SecondConnection other(cut / "prefs.db");
        // Creating and dropping a table makes SQLite write the file out, so it has a size above
        // zero but no tables. Such a file is accepted and completed, where one with foreign tables
        // is refused.
        ASSERT_TRUE(other.Exec("PRAGMA user_version = 0; CREATE TABLE t (x); DROP TABLE t"));
    }
    ASSERT_GT(fs::file_size(cut / "prefs.db"), 0u);
    ASSERT_TRUE(Prefs::Open(cut, &error)) << error;
    EXPECT_TRUE(Prefs::SetInt("GOLD", 3));
}

TEST_F(PrefsFaultTest, TheFolderAndItsFilesAreTheUsersAlone) {
    Prefs::Close();
    const fs::path shared = root_ / "shared";
    fs::create_directories(shared);
    // The folder starts as 0755, so the 0700 expected below shows that Open narrows a folder that
    // already exists.
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    std::string error;
    ASSERT_TRUE(Prefs::Open(shared, &error)) << error;
    ASSERT_TRUE(Prefs::SetInt("GOLD", 1));
    auto mode = [](const fs::path& path) {
        struct stat info{};
        // A failed stat gives 07777, which equals none of the expected modes, so a missing file
        // fails the check.
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 07777u;
    };
    EXPECT_EQ(mode(shared), 0700u);
    EXPECT_EQ(mode(shared / "prefs.db"), 0600u);
    // Checked while the store is open, because SQLite normally deletes the -wal file when the last
    // connection closes.
    EXPECT_EQ(mode(shared / "prefs.db-wal"), 0600u);
}

// On a file system that is really full: the write fails as a full disk, nothing changes, and a
// file replaced whole keeps its old contents.
TEST(PrefsDiskFullTest, AFullDiskIsReportedAsAFullDiskAndChangesNothing) {
    std::string whyNot;
    const std::optional<std::string> result = testing_support::InSmallFileSystem(
        512 * 1024,
        [](const fs::path& mount) {
            std::string failures;
            testing_support::LogCapture log;
            PrefsDatabase db;
            std::string error;
            if (!db.Open(mount / "data", &error)) return "open: " + error;
            if (!db.SetInt("GOLD", 4300)) return std::string("first set failed");
            std::string why;
            if (!AtomicFile::Write(mount / "data" / "key.pem", "old key", &why)) return "key: " + why;
            {
                // Fill what is left.
                std::ofstream filler(mount / "filler", std::ios::binary);
                const std::string block(4096, 'x');
                // Flushing after each block makes the full disk show at that block instead of
                // staying hidden in the stream's buffer. The loop ends at the first failure; 512
                // KiB hold at most 128 such blocks.
                while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
                }
            }
            // Much larger than one filler block, so it cannot fit into a small remainder the
            // filler left.
            const std::string big(200 * 1024, 'b');
            if (db.SetString("bio", big)) failures += "a write to a full disk succeeded; ";
            // The store also answers from memory, so a failed set must leave no trace there
            // either.
            if (db.HasKey("bio")) failures += "the failed value is in memory; ";
            if (db.LastFailure().kind != PrefsDatabase::FailureKind::DiskFull)
                failures += "kind " + std::to_string(static_cast<int>(db.LastFailure().kind)) + "; ";
            if (!log.ContainsText("the disk is full")) failures += "no 'the disk is full' in the log; ";
            if (log.ContainsText("disk I/O error")) failures += "'disk I/O error' in the log; ";
            if (AtomicFile::Write(mount / "data" / "key.pem", big, &why)) failures += "the key was replaced on a full disk; ";
            if (testing_support::ReadFile(mount / "data" / "key.pem") != "old key") failures += "the old key is damaged; ";
            // Gives the space back first, so that the reopening below tests the stored data and
            // not the full disk.
            fs::remove(mount / "filler");
            db.Close();
            if (!db.Open(mount / "data", &error)) return failures + "reopen: " + error;
            if (db.GetInt("GOLD", 0) != 4300) failures += "GOLD changed; ";
            return failures.empty() ? std::string("ok") : failures;
        },
        &whyNot);
    // An empty result means the file system could not be set up; the test is then skipped with the
    // reason, not failed.
    if (!result) GTEST_SKIP() << "no small file system for this test: " << whyNot;
    EXPECT_EQ(*result, "ok");
}

}  // namespace
}  // namespace engine::test
