#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace levelgen {

// The generated content, file by file: the scene list, the level scenes and the templates.
class ContentWriter {
public:
    ContentWriter() = delete;

    // Relative path below the content root → file text. A pure function: the same every run.
    static std::map<std::string, std::string> Generate();
    // Writes the files below `root` (creating folders) and removes generated files that are no
    // longer produced (templates/**.json, scenes/level*.json). False with `error` on failure.
    static bool Write(const std::filesystem::path& root, std::string& error);
};

}  // namespace levelgen
