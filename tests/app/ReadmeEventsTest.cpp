// The README's table of game events names every kind the game emits, and only those: the kinds
// are read from the table and from every Emit("kind", …) in the game's source.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

const std::filesystem::path kSource = std::filesystem::path(ICONRUSH_SOURCE_CONTENT).parent_path();

// The names in the first cell of each row of the table under "## Game events" (the section's
// last row is followed by a blank line).
std::set<std::string> TableKinds(const std::string& readme) {
    std::set<std::string> kinds;
    const std::size_t section = readme.find("## Game events");
    if (section == std::string::npos) return kinds;
    const std::size_t end = readme.find("\n## ", section + 1);
    std::istringstream lines(readme.substr(section, end == std::string::npos ? std::string::npos : end - section));
    const std::regex name("`([a-z_]+)`");
    // A row is known once the next line is read: the heading row is the one a "|---" line follows.
    std::string row;
    for (std::string line; std::getline(lines, line); row = line) {
        if (row.rfind("| `", 0) != 0 || line.rfind("|---", 0) == 0) continue;
        const std::string cell = row.substr(1, row.find('|', 1) - 1);
        for (std::sregex_iterator it(cell.begin(), cell.end(), name), last; it != last; ++it) kinds.insert((*it)[1]);
    }
    return kinds;
}

// Every kind a source file of the game emits (GameEvents::Emit and the runner's own stream).
std::set<std::string> EmittedKinds() {
    std::set<std::string> kinds;
    // GameEvents::Emit("kind" and the runners' own emit("kind" helpers.
    const std::regex emit(R"re([Ee]mit\("([a-z_]+)")re");
    for (const char* folder : {"app", "game", "hero", "bots", "obstacles", "ui", "audio", "data", "services", "framework",
                               "platform"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = testing_support::ReadFile(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), emit), last; it != last; ++it) kinds.insert((*it)[1]);
        }
    return kinds;
}

TEST(ReadmeEventsTest, TheEventsTableNamesEveryKindTheGameEmitsAndNoOther) {
    const std::set<std::string> table = TableKinds(testing_support::ReadFile(kSource / "README.md"));
    const std::set<std::string> emitted = EmittedKinds();
    ASSERT_GT(table.size(), 30u) << "the table was not found";
    ASSERT_GT(emitted.size(), 30u) << "the sources were not found";
    for (const std::string& kind : emitted) EXPECT_TRUE(table.count(kind)) << "'" << kind << "' is emitted but not in the table";
    for (const std::string& kind : table) EXPECT_TRUE(emitted.count(kind)) << "'" << kind << "' is in the table but never emitted";
}

}  // namespace
