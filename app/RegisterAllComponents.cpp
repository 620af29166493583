#include "app/RegisterAllComponents.h"

#include "audio/RegisterSoundComponents.h"
#include "bots/RegisterBotsComponents.h"
#include "data/RegisterDataComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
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
    RegisterDataComponents(registry);
    RegisterGameComponents(registry);
    RegisterUiComponents(registry);
    RegisterSoundComponents(registry);
    RegisterServicesComponents(registry);
    RegisterHeroComponents(registry);
    RegisterBotsComponents(registry);
    RegisterObstaclesComponents(registry);
}
