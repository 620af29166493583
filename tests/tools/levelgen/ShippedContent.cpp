/*
 * Loads the shipped content once, on first request, and shares it between tests through a single
 * lazily made instance. The constructor runs the load in dependency order and stops at the first
 * failure, leaving its text in `error` and the later members empty, so callers check `error`
 * before using the rest. GameContent holds pointers into that instance, which is why they are set
 * again on later requests and cleared before the instance is destroyed.
 */
#include "tests/tools/levelgen/ShippedContent.h"

#include <gtest/gtest.h>

#include "app/GameAssets.h"
#include "app/RegisterAllComponents.h"
#include "engine/content/ContentLoader.h"
#include "data/GameContent.h"

namespace {

std::unique_ptr<ShippedContent>& Instance() {
    static std::unique_ptr<ShippedContent> instance;
    return instance;
}

// Lets the content (and its engine) go before the program ends, in a known order.
class ContentEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        GameContent::Set(nullptr, nullptr, 0);
        Instance().reset();
    }
};
// GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ContentEnvironment);

}  // namespace

ShippedContent& ShippedContent::Get() {
    if (!Instance()) {
        Instance().reset(new ShippedContent());
    } else if (Instance()->catalogues) {
        // Each test starts with no content handed over: the loaded content is handed over again.
        const ShippedContent& content = *Instance();
        // `templates` is non-null here, because the constructor creates it right after
        // `catalogues` loads.
        GameContent::Set(&*content.catalogues, content.templates.get(), content.scenes.count());
    }
    return *Instance();
}

std::vector<int> ShippedContent::LevelIndices() {
    engine::SceneList list;
    engine::ContentError error;
    std::vector<int> out;
    if (!engine::SceneList::Load(ICONRUSH_SOURCE_CONTENT, list, error)) return out;
    // Index 0 is the main scene, so a list of 4 scenes gives 1, 2, 3; a list that fails to load
    // gives none.
    for (int i = 1; i < list.count(); ++i) out.push_back(i);
    return out;
}

ShippedContent::ShippedContent() {
    const std::filesystem::path root = ICONRUSH_SOURCE_CONTENT;
    auto assets = GameAssets::Load(root, error);
    if (!assets) return;
    RegisterAllComponents(registry, assets);
    engine = std::make_unique<engine::Engine>();
    engine::ContentError contentError;
    if (!engine::SceneList::Load(root, scenes, contentError)) {
        error = contentError.ToString();
        return;
    }
    CatalogueError catalogueError;
    catalogues = Catalogues::Load(root / "catalogues", catalogueError);
    if (!catalogues) {
        error = catalogueError.ToString();
        return;
    }
    templates = std::make_unique<engine::TemplateLibrary>(registry);
    // Templates and levels name the tuning catalogue, so the content is handed over first.
    GameContent::Set(&*catalogues, templates.get(), scenes.count());
    if (!templates->LoadFolder(root / "templates", contentError)) {
        error = contentError.ToString();
        return;
    }
    // A failed check sets only `error`; the catalogues and templates stay loaded and handed over.
    if (!catalogues->CheckTemplates(*templates, catalogueError)) error = catalogueError.ToString();
}

bool ShippedContent::Build(int index, engine::Scene& out, std::string& why) const {
    engine::ContentError contentError;
    if (!engine::ContentLoader(registry, templates->resolver()).BuildScene(scenes.PathOf(index), out, contentError)) {
        why = contentError.ToString();
        return false;
    }
    return true;
}
