#pragma once
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace fsm_test {

using Lines = std::vector<std::string>;

// The captured log as "level: text" lines, so one expectation states the whole log.
inline Lines LogLines(const testing_support::LogCapture& log) {
    Lines lines;
    for (const auto& line : log.lines()) lines.push_back(std::string(engine::Log::LevelName(line.level)) + ": " + line.text);
    return lines;
}

}  // namespace fsm_test
