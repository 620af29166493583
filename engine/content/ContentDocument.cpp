#include "engine/content/ContentDocument.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

bool ContentDocument::Read(const std::filesystem::path& path, ContentDocument& out, ContentError& error) {
    out.file = path.string();
    out.text.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = {out.file, "", "", "no such file"};
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {out.file, "", "", "cannot open the file"};
        return false;
    }
    std::ostringstream text;
    if (in.peek() != std::ifstream::traits_type::eof()) text << in.rdbuf();
    if (in.bad()) {
        error = {out.file, "", "", "cannot read the file"};
        return false;
    }
    out.text = std::move(text).str();
    return true;
}

bool ContentDocument::Parse(nlohmann::json& out, ContentError& error) const {
    // One set of keys per open object; arrays push an empty marker so depths line up.
    std::vector<std::set<std::string>> open;
    std::string repeated;
    auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start: open.emplace_back(); break;
            case Event::object_end:
            case Event::array_end:
                if (!open.empty()) open.pop_back();
                break;
            case Event::key:
                if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second && repeated.empty())
                    repeated = parsed.get<std::string>();
                break;
            case Event::value: break;
        }
        return true;
    };
    try {
        out = nlohmann::json::parse(text, watch);
    } catch (const nlohmann::json::exception& e) {
        // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        std::string what = e.what();
        const std::size_t end = what.find("] ");
        if (end != std::string::npos) what = what.substr(end + 2);
        error = {file, "", "", "invalid JSON: " + what};
        return false;
    }
    if (!repeated.empty()) {
        error = {file, "", "", "invalid JSON: the key '" + repeated + "' appears twice in one object"};
        return false;
    }
    return true;
}

}  // namespace engine
