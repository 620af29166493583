#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Runs a content generator (`binary --out DIR`) into a fresh folder and compares what it wrote
// below `sub` with the committed content's `sub` folder, both ways. Empty when they agree,
// else one line per difference, telling how to regenerate.
std::vector<std::string> RegenerationDifferences(const std::string& binary, const std::filesystem::path& committed,
                                                 const std::string& sub);

// The exit code of `args` run as a program; −1 when it cannot start or does not exit.
int RunTool(const std::vector<std::string>& args);

}  // namespace testing_support
