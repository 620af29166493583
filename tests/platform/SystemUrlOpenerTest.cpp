// Web addresses go to the system's opener as one argument, and only web addresses go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/SystemUrlOpener.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(SystemUrlOpenerTest, OnlyWebAndStoreAddressesAreOpenable) {
    using platform::SystemUrlOpener;
    EXPECT_TRUE(SystemUrlOpener::IsOpenable("https://example.org/game?id=1&x=2"));
    EXPECT_TRUE(SystemUrlOpener::IsOpenable("HTTP://example.org"));
    EXPECT_TRUE(SystemUrlOpener::IsOpenable("market://details?id=com.example.game"));
    EXPECT_FALSE(SystemUrlOpener::IsOpenable("file:///etc/passwd"));
    EXPECT_FALSE(SystemUrlOpener::IsOpenable("--help"));
    EXPECT_FALSE(SystemUrlOpener::IsOpenable("https://a b"));
    EXPECT_FALSE(SystemUrlOpener::IsOpenable("https://"));
    EXPECT_FALSE(SystemUrlOpener::IsOpenable(""));
}

TEST(SystemUrlOpenerTest, TheAddressReachesXdgOpenAsOneArgumentWithNoShell) {
    testing_support::TempDir dir;
    const std::filesystem::path log = dir.path() / "args.txt";
    const std::filesystem::path tool = dir.path() / "xdg-open";
    std::ofstream(tool) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << log.string() << "'\n";
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);
    const std::string url = "https://example.org/?a=1;touch${IFS}/tmp/x&b=$(id)";
    EXPECT_TRUE(platform::SystemUrlOpener::Spawn("xdg-open", url));
    setenv("PATH", oldPath.c_str(), 1);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    EXPECT_FALSE(platform::SystemUrlOpener::Spawn("no-such-program-here", url));
}

TEST(SystemUrlOpenerTest, ARefusedAddressIsNotOpened) {
    platform::SystemUrlOpener opener;
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
}

// With nothing on the desktop to open web addresses, the first try says so in the log and the
// later ones stay quiet; the game is told the address was not opened.
TEST(SystemUrlOpenerTest, AMissingOpenerIsReportedOnce) {
    testing_support::TempDir empty;
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", empty.path().c_str(), 1);
    testing_support::LogCapture log;
    platform::SystemUrlOpener opener;
    EXPECT_FALSE(opener.Open("https://example.org/a"));
    EXPECT_FALSE(opener.Open("https://example.org/b"));
    setenv("PATH", oldPath.c_str(), 1);
    int reports = 0;
    for (const auto& line : log.lines()) reports += line.text.find("no program opens web addresses") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
