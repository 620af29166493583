#include "engine/content/detail/JsonValues.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace engine::detail {

using json = nlohmann::json;

bool JsonValues::Parse(std::string_view text, const std::string& file, json& out, ContentError& error) {
    // One set of keys per open object; arrays push an empty marker so depths line up.
    std::vector<std::set<std::string>> open;
    std::string repeated;
    auto watch = [&](int, json::parse_event_t event, json& parsed) {
        using Event = json::parse_event_t;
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
        out = json::parse(text.begin(), text.end(), watch);
    } catch (const json::exception& e) {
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

std::string JsonValues::Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "true/false";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        default: return "an unreadable value";
    }
}

std::string JsonValues::Expected(std::string_view what, const json& got) {
    return "expected " + std::string(what) + ", got " + Describe(got);
}

bool JsonValues::ToInt(const json& value, long long low, long long high, long long& out) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(LLONG_MAX)) return false;
        out = static_cast<long long>(v);
    } else if (value.is_number_integer()) {
        out = value.get<long long>();
    } else if (value.is_number_float()) {
        // 3.0 written by a tool is still a whole number.
        const double d = value.get<double>();
        if (!(d >= -9.0e18 && d <= 9.0e18) || d != std::floor(d)) return false;
        out = static_cast<long long>(d);
    } else {
        return false;
    }
    return out >= low && out <= high;
}

bool JsonValues::ToFloat(const json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace engine::detail
