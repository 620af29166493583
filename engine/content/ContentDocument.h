#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/ContentError.h"

namespace engine {

// The text of one content document and the name its errors carry (usually its path).
struct ContentDocument {
    std::string file;
    std::string text;

    // Reads a whole file; false (error names the file) when it cannot be read.
    static bool Read(const std::filesystem::path& path, ContentDocument& out, ContentError& error);
    // Parses the text as JSON. A syntax error or a key given twice in one object is refused
    // (a repeated key would otherwise silently replace the first).
    bool Parse(nlohmann::json& out, ContentError& error) const;
};

}  // namespace engine
