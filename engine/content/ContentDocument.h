#pragma once
#include <filesystem>
#include <string>

#include "engine/content/ContentError.h"

namespace engine {

// The text of one content document and the name its errors carry (usually its path).
struct ContentDocument {
    std::string file;
    std::string text;

    // Reads a whole file; false (error names the file) when it cannot be read.
    static bool Read(const std::filesystem::path& path, ContentDocument& out, ContentError& error);
};

}  // namespace engine
