/*
 * Helpers shared by the tests: temporary folders, file reading, log capture and event parsing.
 * TempDir and LogCapture undo their effect in their destructors, so their lifetime sets its
 * extent.
 */
#include "tests/support/TestSupport.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("iconrush-test-" + std::to_string(rd()));
        // create_directory returns false for a folder that already exists, so a name in use leads
        // to another draw; real errors throw and end the loop.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

LogCapture::LogCapture() : wasEnabled_(engine::Log::IsEnabled()), oldMin_(engine::Log::MinLevel()) {
    engine::Log::SetEnabled(true);
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    // The sink holds `this`, so the destructor must remove it before lines_ goes. It puts back an
    // empty sink, not an earlier one, so captures must not be nested.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    engine::Log::SetSink({});
    engine::Log::SetEnabled(wasEnabled_);
    engine::Log::SetMinLevel(oldMin_);
}

bool LogCapture::Contains(engine::LogLevel level, const std::string& text) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text == text) return true;
    return false;
}

bool LogCapture::ContainsText(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(engine::LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

std::vector<nlohmann::json> EventLines(std::string_view output) {
    std::vector<nlohmann::json> events;
    std::istringstream lines{std::string(output)};
    // A line that is not valid JSON, even a blank one, makes parse throw; a final newline adds no
    // line.
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

}  // namespace testing_support
