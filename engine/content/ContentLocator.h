#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Finds the content folder of an installed or freshly built program.
class ContentLocator {
public:
    struct Search {
        // Checked first; when set it must name a content folder (no quiet fallback).
        std::string environmentVariable;
        // Tried in order, relative to the executable's folder ("../content").
        std::vector<std::filesystem::path> besideExecutable;
        // Last resort, usually the source tree's folder baked in at build time.
        std::filesystem::path builtIn;
        // A file every content folder holds.
        std::string marker = "scenes.json";
    };

    // The first candidate holding the marker; false with `error` listing what was tried.
    static bool Find(const Search& search, std::filesystem::path& out, std::string& error);
    // Folder of the running executable; empty when unknown.
    static std::filesystem::path ExecutableDir();
};

}  // namespace engine
