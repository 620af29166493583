/*
 * Builds template object trees into one private scene and keeps a handle to each root under its
 * name. Loading is recursive: Load hands the content loader a callback to Resolve, and Resolve may
 * call Load again for a file LoadFolder has listed but not yet reached. Two shared records steer
 * this: pending_ holds the files still to load, and loading_ is the stack of names under
 * construction, which exposes cycles.
 */
#include "engine/content/TemplateLibrary.h"

#include <algorithm>
#include <system_error>

#include "engine/core/GameObject.h"

namespace engine {

TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry) : registry_(registry), scene_("templates", -1) {}

TemplateLibrary::~TemplateLibrary() = default;

bool TemplateLibrary::Load(std::string name, const ContentDocument& document, ContentError& error) {
    if (name.empty()) {
        error = {document.file, "", "", "a template needs a name"};
        return false;
    }
    if (Find(name)) {
        error = {document.file, "", "", "a template named '" + name + "' is already loaded"};
        return false;
    }
    // Pushed before the loader runs, so a nested Resolve can see this name, and popped before the
    // result is checked, so a refused document leaves no stale entry behind.
    loading_.push_back(name);
    const ContentLoader loader(registry_, [this](std::string_view n, std::string& why) { return Resolve(n, why); });
    GameObject* root = loader.LoadTemplate(document, scene_, error);
    loading_.pop_back();
    if (!root) return false;
    // Stored after the build succeeds, so Find misses a half-built template and a request for it
    // reaches the cycle check in Resolve.
    templates_[std::move(name)] = Handle<GameObject>(root);
    return true;
}

bool TemplateLibrary::Load(std::string name, const std::filesystem::path& file, ContentError& error) {
    ContentDocument document;
    return ContentDocument::Read(file, document, error) && Load(std::move(name), document, error);
}

bool TemplateLibrary::LoadFolder(const std::filesystem::path& folder, ContentError& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = {folder.string(), "", "", "no such folder"};
        return false;
    }
    pending_.clear();
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::filesystem::path relative = it->path().lexically_relative(folder);
        relative.replace_extension();
        // "traps/Saw.json" becomes the key "traps/Saw"; generic_string writes forward slashes on
        // every platform.
        pending_[relative.generic_string()] = it->path();
    }
    // A failed increment also ends the loop, so ec tells a broken listing from a finished one.
    if (ec) {
        error = {folder.string(), "", "", "cannot list the folder: " + ec.message()};
        pending_.clear();
        return false;
    }
    // Resolve() may take files out of pending_ while an earlier one loads.
    while (!pending_.empty()) {
        // Name and path are copied out because erase destroys the entry that holds them.
        auto next = pending_.begin();
        std::string name = next->first;
        const std::filesystem::path file = next->second;
        pending_.erase(next);
        if (!Load(std::move(name), file, error)) {
            pending_.clear();
            return false;
        }
    }
    return true;
}

GameObject* TemplateLibrary::Find(std::string_view name) const {
    const auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.Get();
}

std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : templates_)
        if (entry.second) names.push_back(entry.first);
    return names;
}

TemplateResolver TemplateLibrary::resolver() const {
    return [this](std::string_view name, std::string& why) -> GameObject* {
        GameObject* found = Find(name);
        if (!found) why = "no template is named '" + std::string(name) + "'";
        return found;
    };
}

GameObject* TemplateLibrary::Resolve(std::string_view name, std::string& why) {
    if (GameObject* found = Find(name)) return found;
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        // With A, B and C loading, outermost first, and C placing B, the text reads "B -> C -> B";
        // A is outside the cycle and left out.
        std::string loop;
        for (auto it = std::find(loading_.begin(), loading_.end(), name); it != loading_.end(); ++it) loop += *it + " -> ";
        why = "the templates place each other in a cycle: " + loop + std::string(name);
        return nullptr;
    }
    const auto file = pending_.find(name);
    if (file == pending_.end()) {
        why = "no template is named '" + std::string(name) + "'";
        return nullptr;
    }
    // Copied before the erase, which would leave a reference into the map dangling.
    const std::filesystem::path path = file->second;
    pending_.erase(file);
    ContentError inner;
    if (!Load(std::string(name), path, inner)) {
        why = "the template '" + std::string(name) + "' was refused: " + inner.ToString();
        return nullptr;
    }
    return Find(name);
}

}  // namespace engine
