/*
 * Forks a child that writes preferences without end, kills it at a random moment and checks that
 * what it had reported as stored is in the file. The child sends a line down a pipe after a set
 * has returned, and the parent builds from those lines the last index each key must hold. After
 * the kill the parent drains the pipe, reaps the child, checks the database file and only then
 * opens the store to compare values. The rounds share one database file, so each start also
 * follows the previous kill.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsDatabase.h"
#include "tests/engine/storage/PrefsFixture.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Keys are reused after this many writes, so a long round overwrites values as well as inserting
// them.
constexpr int kKeysPerRound = 40;

// The round is part of the key, so a value left by an earlier round cannot pass for one of this
// round. KeyOf(2, 45) is "r2.key5", the same key as index 5.
std::string KeyOf(int round, int index) {
    return "r" + std::to_string(round) + ".key" + std::to_string(index % kKeysPerRound);
}

// Every third write is a text, so both kinds of value go through the crash.
bool IsTextWrite(int index) { return index % 3 == 2; }

// The child: writes forever, acknowledging each set on the pipe once it has returned.
[[noreturn]] void WriteUntilKilled(const fs::path& dataDir, int round, int ackFd) {
    PrefsDatabase db;
    std::string error;
    // _exit leaves without running the exit handlers or flushing the stdio buffers inherited from
    // the test process. The codes 2, 3 and 4 tell the failing step in the status the parent
    // prints.
    if (!db.Open(dataDir, &error)) _exit(2);
    for (int index = 0;; ++index) {
        const std::string key = KeyOf(round, index);
        const bool stored =
            IsTextWrite(index) ? db.SetString(key, "text" + std::to_string(index)) : db.SetInt(key, index);
        if (!stored) _exit(3);
        char line[96];
        const int length = std::snprintf(line, sizeof line, "%s %d\n", key.c_str(), index);
        // The line goes out in a single write after the set has returned, so an index the parent
        // reads was already reported as stored.
        if (write(ackFd, line, static_cast<size_t>(length)) != length) _exit(4);
    }
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Without SQLITE_OPEN_CREATE a missing file gives "cannot open" rather than a new, empty
    // database that would pass the check.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// Kills and reaps the writer if a check fails before the test has done so itself.
struct WriterGuard {
    pid_t pid = -1;
    int readFd = -1;
    ~WriterGuard() {
        if (readFd >= 0) close(readFd);
        // The test sets pid to -1 once it has reaped the child. Without this condition kill(-1)
        // would signal every process the user may signal.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

class PrefsCrashTest : public PrefsFixture {};

// A value whose set returned is on disk even if the process is killed the next instant.
TEST_F(PrefsCrashTest, EveryAcknowledgedSetSurvivesSigkill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    constexpr int kRounds = 6;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int killAfter = std::uniform_int_distribution<int>(1, 1500)(random);
        const int extraMicroseconds = std::uniform_int_distribution<int>(0, 300)(random);

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(dataDir_, round, fds[1]);
        }
        // The parent must give up its own write end, or read would never report the end of the
        // pipe after the child's death.
        close(fds[1]);
        WriterGuard guard{child, fds[0]};

        // Last acknowledged index per key; acks still in the pipe after the kill count too.
        std::map<std::string, int> acknowledged;
        int lastIndex = -1;
        int acks = 0;
        bool killed = false;
        std::string pending;
        char buffer[4096];
        // Runs on after the kill until read returns 0, which drains the lines still in the pipe.
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
            pending.append(buffer, static_cast<size_t>(n));
            // A read can end in the middle of a line; the unfinished tail stays in pending until
            // the next read completes it.
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                std::istringstream line(pending.substr(0, end));
                std::string key;
                int index = -1;
                line >> key >> index;
                ASSERT_EQ(index, lastIndex + 1) << "acks out of order";
                acknowledged[key] = index;
                lastIndex = index;
                ++acks;
            }
            if (!killed && acks >= killAfter) {
                // The child goes on writing during this pause, so the kill falls at varying points
                // within a set.
                usleep(static_cast<useconds_t>(extraMicroseconds));
                kill(child, SIGKILL);
                killed = true;
            }
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        guard.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself (status " << status << ") after " << acks << " acks";
        ASSERT_GE(acks, killAfter);

        EXPECT_EQ(IntegrityCheck(DbFile()), "ok");
        std::string error;
        ASSERT_TRUE(Prefs::Open(dataDir_, &error)) << error;
        // The one set that was under way when the kill came may or may not have landed.
        const int inFlight = lastIndex + 1;
        auto holds = [](const std::string& key, int index) {
            return IsTextWrite(index) ? Prefs::GetString(key, "") == "text" + std::to_string(index)
                                      : Prefs::GetInt(key, -1) == index;
        };
        for (const auto& [key, index] : acknowledged) {
            const bool landedLater = key == KeyOf(round, inFlight) && holds(key, inFlight);
            EXPECT_TRUE(holds(key, index) || landedLater)
                << key << " lost its acknowledged value " << index << " (" << acks << " acks)";
        }
        // Closed before the next fork, because an SQLite connection must not be carried into a
        // child process.
        Prefs::Close();
    }
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(IntegrityCheck(DbFile()), "ok");
}

}  // namespace
}  // namespace engine::test
