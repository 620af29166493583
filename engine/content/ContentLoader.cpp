#include "engine/content/ContentLoader.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/content/detail/DocumentBuilder.h"
#include "engine/content/detail/JsonValues.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

ContentLoader::ContentLoader(const ComponentRegistry& registry, TemplateResolver templates)
    : registry_(registry), templates_(std::move(templates)) {}

bool ContentLoader::BuildScene(const ContentDocument& document, Scene& scene, ContentError& error) const {
    nlohmann::json json;
    if (!detail::JsonValues::Parse(document.text, document.file, json, error)) return false;
    detail::DocumentBuilder builder(registry_, templates_, document.file, scene);
    if (progress_) builder.SetProgress([this](float done) { Report(0.5f + 0.5f * done); });
    if (builder.Build(json)) return true;
    error = builder.error();
    return false;
}

bool ContentLoader::BuildScene(const std::filesystem::path& file, Scene& scene, ContentError& error) const {
    ContentDocument document;
    return ContentDocument::Read(file, document, error) && BuildScene(document, scene, error);
}

bool ContentLoader::LoadInto(const ContentDocument& document, Scene& scene, ContentError& error,
                             std::vector<GameObject*>* roots) const {
    return Load(document, scene, false, error, roots);
}

bool ContentLoader::LoadInto(const std::filesystem::path& file, Scene& scene, ContentError& error,
                             std::vector<GameObject*>* roots) const {
    ContentDocument document;
    return ContentDocument::Read(file, document, error) && Load(document, scene, false, error, roots);
}

GameObject* ContentLoader::LoadTemplate(const ContentDocument& document, Scene& scene, ContentError& error) const {
    std::vector<GameObject*> roots;
    if (!Load(document, scene, true, error, &roots)) return nullptr;
    return roots.front();
}

bool ContentLoader::Load(const ContentDocument& document, Scene& scene, bool singleRoot, ContentError& error,
                         std::vector<GameObject*>* roots) const {
    nlohmann::json json;
    if (!detail::JsonValues::Parse(document.text, document.file, json, error)) return false;
    // Reading, the trial build and the build take about a tenth, two fifths and a half.
    Report(0.1f);
    {
        // The trial build: a scratch scene is never loaded, so nothing in it wakes, and it takes
        // every trace of a refused document with it.
        Scene scratch("content check", -1);
        detail::DocumentBuilder trial(registry_, templates_, document.file, scratch);
        if (progress_) trial.SetProgress([this](float done) { Report(0.1f + 0.4f * done); });
        if (!trial.Build(json)) {
            error = trial.error();
            return false;
        }
        if (singleRoot && trial.roots().size() != 1) {
            error = {document.file, "", "objects",
                     "a template holds exactly one root object (one without a \"parent\"), not " +
                         std::to_string(trial.roots().size())};
            return false;
        }
    }
    detail::DocumentBuilder builder(registry_, templates_, document.file, scene);
    if (progress_) builder.SetProgress([this](float done) { Report(0.5f + 0.5f * done); });
    bool built;
    {
        // In a loaded scene, Awake and OnEnable wait until the whole document is in place.
        std::optional<Engine::DeferWake> defer;
        if (Engine::Exists()) defer.emplace(Engine::Get());
        built = builder.Build(json);
        if (!built && Engine::Exists()) {
            // Only a reader that answers differently the second time gets here; the objects are
            // marked before the deferred wake ends, so none of them runs.
            for (GameObject* object : builder.created()) Engine::Get().Destroy(*object);
        }
    }
    if (!built) {
        error = builder.error();
        Log::Error("ContentLoader: '" + document.file + "' passed its check but failed to build: " + error.ToString());
        return false;
    }
    if (roots) *roots = builder.roots();
    return true;
}

}  // namespace engine
