/*
 * Checks the JSON array of scene paths and hands out loader functions that build a scene from its
 * index. Load tests each entry and collects it in a local list, which replaces the caller's only
 * once the last entry has passed. A loader turns the index into a path with PathOf and gives it to
 * a ContentLoader made for that call. The static MakeLoader joins both halves, running Load once,
 * up front.
 */
#include "engine/content/SceneList.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/content/detail/JsonValues.h"
#include "engine/core/Engine.h"

namespace engine {

bool SceneList::Load(const std::filesystem::path& contentRoot, SceneList& out, ContentError& error) {
    ContentDocument document;
    if (!ContentDocument::Read(contentRoot / kFileName, document, error)) return false;
    nlohmann::json json;
    if (!detail::JsonValues::Parse(document.text, document.file, json, error)) return false;
    if (!json.is_array()) {
        error = {document.file, "", "", "expected an array of scene files"};
        return false;
    }
    if (json.empty()) {
        error = {document.file, "", "", "the list is empty; entry 0 is the first scene to load"};
        return false;
    }
    SceneList list;
    list.contentRoot_ = contentRoot;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string field = "[" + std::to_string(i) + "]";
        // The type test must come first, because get_ref throws when the value is not a string.
        if (!json[i].is_string() || json[i].get_ref<const std::string&>().empty()) {
            error = {document.file, "", field, "expected the path of a scene file"};
            return false;
        }
        const std::string entry = json[i].get<std::string>();
        const std::filesystem::path path(entry);
        // Parts are compared whole: "a/../b.json" is refused, while "a..b.json" passes.
        bool escapes = path.is_absolute();
        for (const auto& part : path) escapes = escapes || part == "..";
        if (escapes) {
            error = {document.file, "", field, "'" + entry + "' must be a path inside the content folder"};
            return false;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(contentRoot / path, ec)) {
            error = {document.file, "", field, "no scene file '" + entry + "'"};
            return false;
        }
        list.entries_.push_back(entry);
    }
    out = std::move(list);
    return true;
}

std::string SceneList::entry(int buildIndex) const {
    // With 3 entries, 0 to 2 are valid; -1 and 3 give an empty string.
    if (buildIndex < 0 || buildIndex >= count()) return {};
    return entries_[static_cast<std::size_t>(buildIndex)];
}

std::filesystem::path SceneList::PathOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= count()) return {};
    return contentRoot_ / entries_[static_cast<std::size_t>(buildIndex)];
}

SceneManager::Loader SceneList::MakeLoader(const ComponentRegistry& registry, const TemplateLibrary* templates) const {
    // The list is captured by value, so the loader outlives this SceneList and does not see later
    // changes to it.
    return [list = *this, &registry, templates](int buildIndex, Scene& scene, std::string& error) {
        if (buildIndex < 0 || buildIndex >= list.count()) {
            error = "scene " + std::to_string(buildIndex) + " is not in the scene list (" +
                    std::to_string(list.count()) + " scenes)";
            return false;
        }
        // resolver() only finds templates already loaded, so they must be loaded before a scene
        // that places them.
        ContentLoader loader(registry, templates ? templates->resolver() : TemplateResolver());
        // Without an Engine the scene still builds, only without progress reports.
        if (Engine::Exists()) loader.SetProgress([](float built) { Engine::Get().scenes().ReportLoadProgress(built); });
        ContentError failure;
        if (loader.BuildScene(list.PathOf(buildIndex), scene, failure)) return true;
        error = failure.ToString();
        return false;
    };
}

SceneManager::Loader SceneList::MakeLoader(const std::filesystem::path& contentRoot, const ComponentRegistry& registry,
                                           const TemplateLibrary* templates) {
    SceneList list;
    ContentError failure;
    if (!Load(contentRoot, list, failure))
        return [message = failure.ToString()](int, Scene&, std::string& error) {
            error = message;
            return false;
        };
    return list.MakeLoader(registry, templates);
}

}  // namespace engine
