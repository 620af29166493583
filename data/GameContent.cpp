/*
 * Keeps the run's shared content in file-level variables and answers lookups by name from them.
 * Set stores bare pointers and owns nothing, while SetSprites takes a share in the picture
 * library. Until they are called, lookups give null and the scene count is 0.
 */
#include "data/GameContent.h"

#include <string>
#include <utility>

#include "data/catalogues/Catalogues.h"
#include "engine/content/FieldReader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace {
const Catalogues* gCatalogues = nullptr;
const engine::TemplateLibrary* gTemplates = nullptr;
int gSceneCount = 0;
std::shared_ptr<const engine::SpriteLibrary> gSprites;
}  // namespace

void GameContent::Set(const Catalogues* catalogues, const engine::TemplateLibrary* templates, int sceneCount) {
    gCatalogues = catalogues;
    gTemplates = templates;
    gSceneCount = sceneCount;
}

int GameContent::sceneCount() { return gSceneCount; }

const Catalogues* GameContent::catalogues() { return gCatalogues; }
const engine::TemplateLibrary* GameContent::templates() { return gTemplates; }

const engine::GameObject* GameContent::FindTemplate(std::string_view name) {
    // A library that was not handed over and an unknown name end in the same log line and the same
    // null.
    const engine::GameObject* found = gTemplates ? gTemplates->Find(name) : nullptr;
    if (!found) engine::Log::Error("GameContent: no template named \"" + std::string(name) + "\"");
    return found;
}

std::shared_ptr<DataGame> GameContent::dataGame() { return gCatalogues ? gCatalogues->dataGame : nullptr; }

void GameContent::ReadDataGame(const engine::FieldReader& r, std::shared_ptr<DataGame>& out) {
    std::string name;
    // When Get gives no name, `out` keeps what it held and no failure is added here.
    if (!r.Get("DataGame", name)) return;
    if (name != "DataGame") {
        r.Fail("DataGame", "names no catalogue (the tuning catalogue is \"DataGame\")");
        return;
    }
    // Assigned before the check, so a missing catalogue also clears what `out` held.
    out = dataGame();
    if (!out) r.Fail("DataGame", "the tuning catalogue is not loaded");
}

void GameContent::SetSprites(std::shared_ptr<const engine::SpriteLibrary> sprites) { gSprites = std::move(sprites); }

std::shared_ptr<const engine::Sprite> GameContent::FindSprite(std::string_view name) {
    return gSprites ? gSprites->Find(name) : nullptr;
}
