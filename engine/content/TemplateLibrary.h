#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

namespace engine {

class ComponentRegistry;
class GameObject;

// Named templates: object trees built from template documents (one root object each) into a
// scene of its own that is never loaded, so they never wake. Copies come from
//   Engine::Get().Instantiate(*library.Find("Coin"), parentTransform);
// and scene documents place them with "template": "Coin" (pass resolver() to their loader).
class TemplateLibrary {
public:
    explicit TemplateLibrary(const ComponentRegistry& registry);
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;
    ~TemplateLibrary();

    // Adds one template under `name`. A refused document, or a name already taken, adds nothing.
    bool Load(std::string name, const ContentDocument& document, ContentError& error);
    bool Load(std::string name, const std::filesystem::path& file, ContentError& error);
    // Every *.json below `folder`, named by its path from there without ".json" ("traps/Saw").
    // A template placing another finds it in the folder whatever the order. Stops at the first
    // refused document; the templates loaded before it stay.
    bool LoadFolder(const std::filesystem::path& folder, ContentError& error);

    // The template's root object, or null.
    GameObject* Find(std::string_view name) const;
    int count() const { return static_cast<int>(templates_.size()); }
    std::vector<std::string> Names() const;
    // Looks names up with Find; for loaders of documents that place templates. The library must
    // outlive the loader.
    TemplateResolver resolver() const;
    const Scene& scene() const { return scene_; }

private:
    // Find, or (while a folder loads) the folder's file of that name, loaded now.
    GameObject* Resolve(std::string_view name, std::string& why);

    const ComponentRegistry& registry_;
    Scene scene_;
    std::map<std::string, Handle<GameObject>, std::less<>> templates_;
    std::map<std::string, std::filesystem::path, std::less<>> pending_;  // LoadFolder's files not yet loaded
    std::vector<std::string> loading_;                                   // names being loaded, outermost first
};

}  // namespace engine
