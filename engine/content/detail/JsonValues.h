#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine::detail {

// The JSON checks every reader of engine/content shares: parsing a document and telling what
// shape a value has. Only the content library's own sources see nlohmann types.
class JsonValues {
public:
    JsonValues() = delete;

    // Parses `text`; a syntax error or a key given twice in one object (the parser would
    // silently keep the last) is refused with `file` named in the error.
    static bool Parse(std::string_view text, const std::string& file, nlohmann::json& out, ContentError& error);

    // A whole number between low and high (3.0 written by a tool counts).
    static bool ToInt(const nlohmann::json& value, long long low, long long high, long long& out);
    // A number a float can hold.
    static bool ToFloat(const nlohmann::json& value, float& out);
    // "a string", "an array", "null", ...
    static std::string Describe(const nlohmann::json& value);
    // "expected <what>, got <Describe(got)>".
    static std::string Expected(std::string_view what, const nlohmann::json& got);
};

}  // namespace engine::detail
