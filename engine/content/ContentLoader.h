#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentError.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class Scene;

// Finds the template a document's "template" field names; null (with `why`) when there is none.
using TemplateResolver = std::function<GameObject*(std::string_view name, std::string& why)>;

// Builds content documents (scenes and templates) into scenes. A document is taken whole or not at
// all: on any error nothing of it runs (no Awake, no OnEnable) and the error names the file, the
// object and the field. The format, in short (engine/content/FORMAT.md has it all):
//
//   { "objects": [ { "id": "player",          required, unique; what "parent" and references name
//                    "name": "Player",        default: the id
//                    "parent": "root",        id of another object, before or after; default: a root
//                    "template": "Coin",      the object is a copy of that template; fields override
//                    "tag": "Player", "active": true, "layer": 0,
//                    "position": [x, y, z], "rotation": [ex, ey, ez] (local; Euler degrees),
//                    "scale": [x, y, z] or a number,
//                    "components": [ { "type": "Mover", "enabled": true, ...settings } ] } ] }
//
// Settings are read by the reader registered for the type (ComponentRegistry, FieldReader);
// a setting nobody reads is refused as unknown. Keys starting with '_' are comments.
class ContentLoader {
public:
    // The registry (and whatever the resolver reads) must outlive the loader.
    explicit ContentLoader(const ComponentRegistry& registry, TemplateResolver templates = {});

    // For the scene manager's loader: builds into `scene` as it stands. `scene` must be dormant
    // (handed out by SceneManager, or never loaded): it wakes only when its owner makes it live.
    // On failure `scene` holds a partial build that the caller throws away, as SceneManager does.
    bool BuildScene(const ContentDocument& document, Scene& scene, ContentError& error) const;
    bool BuildScene(const std::filesystem::path& file, Scene& scene, ContentError& error) const;

    // Adds a document to any scene, loaded ones too. The document is first built and checked in a
    // scratch scene; only when it passed is it built into `scene`, where its objects wake together
    // once everything is built and every reference resolved. On failure `scene` is unchanged.
    // `roots` (optional) receives the document's new root objects.
    bool LoadInto(const ContentDocument& document, Scene& scene, ContentError& error,
                  std::vector<GameObject*>* roots = nullptr) const;
    bool LoadInto(const std::filesystem::path& file, Scene& scene, ContentError& error,
                  std::vector<GameObject*>* roots = nullptr) const;

    // As LoadInto, for a template document: it must hold exactly one root object, returned here
    // (null on failure).
    GameObject* LoadTemplate(const ContentDocument& document, Scene& scene, ContentError& error) const;

    // Told how far a build has come (0 … 1) while it runs: the document read, checked, built.
    void SetProgress(std::function<void(float)> progress) { progress_ = std::move(progress); }

private:
    bool Load(const ContentDocument& document, Scene& scene, bool singleRoot, ContentError& error,
              std::vector<GameObject*>* roots) const;
    void Report(float share) const {
        if (progress_) progress_(share);
    }

    const ComponentRegistry& registry_;
    TemplateResolver templates_;
    std::function<void(float)> progress_;
};

}  // namespace engine
