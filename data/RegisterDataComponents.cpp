#include "data/RegisterDataComponents.h"

#include "data/GameContent.h"
#include "data/PlayerDataManager.h"
#include "data/catalogues/Catalogues.h"
#include "data/catalogues/TemplateStorage.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"

void RegisterDataComponents(engine::ComponentRegistry& registry) {
    // The player record takes its catalogues from the loaded content; it has no settings.
    registry.Register<PlayerDataManager>("PlayerDataManager", [](PlayerDataManager& c, const engine::FieldReader&) {
        if (const Catalogues* catalogues = GameContent::catalogues()) {
            c.DataTexture = catalogues->dataTexture;
            c.DataRewardEndGame = catalogues->dataRewardEndGame;
            c.DataLuckyWheel = catalogues->dataLuckyWheel;
        }
    });
    // The content storage takes its templates, pets, skies and effects from the storage
    // catalogue and the template library; a name the library lacks refuses the scene.
    registry.Register<TemplateStorage>("TemplateStorage", [](TemplateStorage& c, const engine::FieldReader& r) {
        const Catalogues* catalogues = GameContent::catalogues();
        const engine::TemplateLibrary* templates = GameContent::templates();
        if (!catalogues || !catalogues->storageContent || !templates) return;
        CatalogueError error;
        if (!c.Init(*catalogues->storageContent, *templates, "catalogues/TemplateStorage.json", error))
            r.Fail("TemplateStorage", error.ToString());
    });
}
