#include "app/RegisterAllComponents.h"

#include "audio/RegisterSoundComponents.h"
#include "bots/RegisterBotsComponents.h"
#include "data/PlayerDataManager.h"
#include "data/catalogues/Catalogues.h"
#include "data/catalogues/TemplateStorage.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/content/ComponentReader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/GameContent.h"
#include "game/RegisterGameComponents.h"
#include "hero/RegisterHeroComponents.h"
#include "obstacles/RegisterObstaclesComponents.h"
#include "services/RegisterServicesComponents.h"
#include "ui/RegisterUiComponents.h"

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    // The engine's and the game's modules add their Register* calls here as they arrive.
    engine::RegisterRenderComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterNavComponents(registry);
    // The player record takes its catalogues from the loaded content; it has no settings.
    registry.Register<PlayerDataManager>("PlayerDataManager", [](PlayerDataManager& c, const engine::ComponentReader&) {
        if (const Catalogues* catalogues = GameContent::catalogues()) {
            c.DataTexture = catalogues->dataTexture;
            c.DataRewardEndGame = catalogues->dataRewardEndGame;
            c.DataLuckyWheel = catalogues->dataLuckyWheel;
        }
    });
    // The content storage takes its templates, pets, skies and effects from the storage
    // catalogue and the template library; a name the library lacks refuses the scene.
    registry.Register<TemplateStorage>("TemplateStorage", [](TemplateStorage& c, const engine::ComponentReader& r) {
        const Catalogues* catalogues = GameContent::catalogues();
        const engine::TemplateLibrary* templates = GameContent::templates();
        if (!catalogues || !catalogues->storageContent || !templates) return;
        CatalogueError error;
        if (!c.Init(*catalogues->storageContent, *templates, "catalogues/TemplateStorage.json", error))
            r.Fail("TemplateStorage", error.ToString());
    });
    RegisterGameComponents(registry);
    RegisterUiComponents(registry);
    RegisterSoundComponents(registry);
    RegisterServicesComponents(registry);
    RegisterHeroComponents(registry);
    RegisterBotsComponents(registry);
    RegisterObstaclesComponents(registry);
}
