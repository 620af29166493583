#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/SceneManager.h"

namespace engine {

class ComponentRegistry;
class TemplateLibrary;

// The scene list: <content root>/scenes.json, a JSON array of scene documents given relative to
// the content root. A scene's build index is its place in the array.
class SceneList {
public:
    static constexpr const char* kFileName = "scenes.json";

    // Reads and checks the list: every entry a relative path inside the content root (no "..")
    // naming an existing file. `out` is untouched on failure.
    static bool Load(const std::filesystem::path& contentRoot, SceneList& out, ContentError& error);

    int count() const { return static_cast<int>(entries_.size()); }
    // The entry as written ("scenes/main.json"); empty when out of range.
    std::string entry(int buildIndex) const;
    // contentRoot / entry; empty when out of range.
    std::filesystem::path PathOf(int buildIndex) const;
    const std::filesystem::path& contentRoot() const { return contentRoot_; }

    // A loader for SceneManager::SetLoader that builds entry `buildIndex` dormant, refusing a bad
    // document whole. The registry and the templates (optional) must outlive the loader.
    SceneManager::Loader MakeLoader(const ComponentRegistry& registry, const TemplateLibrary* templates = nullptr) const;
    // Reads the list now; when it cannot be read, the loader refuses every scene with that error.
    static SceneManager::Loader MakeLoader(const std::filesystem::path& contentRoot, const ComponentRegistry& registry,
                                           const TemplateLibrary* templates = nullptr);

private:
    std::filesystem::path contentRoot_;
    std::vector<std::string> entries_;
};

}  // namespace engine
