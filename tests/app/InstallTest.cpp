#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"

namespace {

// `cmake --install` of this build: the program finds its content under the prefix, and the
// desktop entry names the program and an icon that is there; the notices are where Debian keeps
// them; the AppStream metainfo validates.
TEST(InstallTest, TheInstalledGameRunsOnTheContentBesideIt) {
    testing_support::TempDir dir;
    const auto prefix = dir.path() / "prefix";
    const auto install = testing_support::ProcessRun::Start(
        ICONRUSH_CMAKE, dir.path(), {"--install", ICONRUSH_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.exitCode, 0) << install.err;

    const auto binary = prefix / "bin" / "iconrush";
    ASSERT_TRUE(std::filesystem::exists(binary));
    EXPECT_TRUE(std::filesystem::exists(prefix / "share" / "iconrush" / "content" / "scenes.json"));
    const std::string entry = testing_support::ReadFile(prefix / "share" / "applications" / "iconrush.desktop");
    EXPECT_NE(entry.find("\nExec=iconrush\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=iconrush\n"), std::string::npos);
    EXPECT_NE(entry.find("Categories=Game;"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / "iconrush.svg"));
    // The linked-in Dear ImGui's licence asks for its notice in every copy.
    const std::string notice = testing_support::ReadFile(prefix / "share" / "doc" / "iconrush" / "copyright");
    EXPECT_NE(notice.find("Copyright: 2014-2021 Omar Cornut"), std::string::npos) << notice;
    // The software centres' entry: valid AppStream, launching the desktop entry, its screenshots
    // at the configured web folder.
    const auto metainfo = prefix / "share" / "metainfo" / "com.iconrush.game.metainfo.xml";
    const std::string text = testing_support::ReadFile(metainfo);
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">iconrush.desktop</launchable>"), std::string::npos) << text;
    EXPECT_NE(text.find("/lobby.png</image>"), std::string::npos);
    EXPECT_EQ(text.find('@'), std::string::npos) << "every placeholder filled";
    const auto valid = testing_support::ProcessRun::Start("/usr/bin/appstreamcli", dir.path(),
                                                          {"validate", "--no-net", metainfo.string()});
    EXPECT_EQ(valid.exitCode, 0) << valid.out << valid.err;

    const auto run = testing_support::ProcessRun::Start(
        binary.string(), dir.path(), {"--headless", "--frames", "5", "--verbose", "--data-dir", (dir.path() / "data").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("content from " + (prefix / "share" / "iconrush" / "content").string()), std::string::npos)
        << run.err;
}

}  // namespace
