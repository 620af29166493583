// Two processes add to one balance in the same file at once: every addition is kept, because
// each reads the stored value inside its own write rather than a copy it cached.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/storage/PrefsDatabase.h"
#include "tests/engine/storage/PrefsFixture.h"

namespace engine::test {
namespace {

constexpr int kAdditions = 300;

class PrefsTwoProcessTest : public PrefsFixture {};

TEST_F(PrefsTwoProcessTest, TwoProcessesAddingToOneBalanceLoseNothing) {
    {
        PrefsDatabase db;
        std::string error;
        ASSERT_TRUE(db.Open(dataDir_, &error)) << error;
        ASSERT_TRUE(db.SetInt("GOLD", 0));
    }
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrefsDatabase db;
            std::string error;
            if (!db.Open(dataDir_, &error)) _exit(2);
            // Each one also reads the balance first, as a cached copy would.
            for (int i = 0; i < kAdditions; ++i)
                if (!db.AddInt("GOLD", 1, INT32_MIN, INT32_MAX, nullptr)) _exit(3);
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    PrefsDatabase db;
    std::string error;
    ASSERT_TRUE(db.Open(dataDir_, &error)) << error;
    EXPECT_EQ(db.GetInt("GOLD", -1), 2 * kAdditions);
}

}  // namespace
}  // namespace engine::test
