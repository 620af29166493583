// The desktop notifier on this machine's libnotify: with no session bus to reach, a reminder is
// not shown, the failure is logged, and the game goes on at once.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/LibnotifyNotifier.h"
#include "tests/support/TestSupport.h"

namespace {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LibnotifyNotifierTest, WithoutASessionBusNothingIsShownAndTheFailureIsLogged) {
    testing_support::TempDir dir;
    const std::string nowhere = "unix:path=" + (dir.path() / "no-bus").string();
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", nowhere.c_str());
    testing_support::LogCapture log;
    platform::LibnotifyNotifier notifier("Icon Rush test", "");
    platform::Notification reminder;
    reminder.title = "Race!";
    reminder.text = "Come back.";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(notifier.Show(reminder));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(log.ContainsText("notifications:"));
}

}  // namespace
