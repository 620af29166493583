/*
 * Fills one registry with the engine's systems and then with the component types of the engine and
 * game modules. Between the two steps it builds lookups that turn an asset name from a document
 * into a mesh, sprite or sound. Those lookups go to the modules whose components refer to assets,
 * so the registrations depend on them being ready first. The function keeps no state of its own;
 * whatever must last is held by the registry or by the lookups.
 */
#include "app/RegisterAllComponents.h"

#include "app/GameAssets.h"

#include "audio/RegisterSoundComponents.h"
#include "bots/RegisterBotsComponents.h"
#include "data/RegisterDataComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetComponents.h"
#include "framework/RegisterFrameworkComponents.h"
#include "game/RegisterGameComponents.h"
#include "hero/RegisterHeroComponents.h"
#include "obstacles/RegisterObstaclesComponents.h"
#include "services/RegisterServicesComponents.h"
#include "ui/RegisterUiComponents.h"

void RegisterAllComponents(engine::ComponentRegistry& registry, std::shared_ptr<const GameAssets> assets) {
    // The engine's systems, made with the engine; SystemOrder places them in the frame.
    registry.RegisterSystem<engine::InputSystem>();
    registry.RegisterSystem<engine::NetSystem>();
    registry.RegisterSystem<engine::UiSystem>();
    registry.RegisterSystem<engine::AudioSystem>();
    registry.RegisterSystem<engine::PhysicsWorld>();
    registry.RegisterSystem<engine::NavWorld>();
    registry.RegisterSystem<engine::RoutineScheduler>();
    registry.RegisterSystem<engine::TweenRunner>();
    registry.RegisterSystem<engine::AnimSystem>();
    registry.RegisterSystem<engine::RenderSystem>();
    // The engine's and the game's modules add their Register* calls here as they arrive.
    engine::RenderAssetLookup renderAssets;
    engine::AudioClipLookup clips;
    // Kept as a separate function because two modules need it: the render components through
    // renderAssets, and the widget components directly.
    std::function<std::shared_ptr<const engine::Sprite>(std::string_view)> sprites;
    // With null assets the lookups stay unset, yet every type is still registered below.
    if (assets) {
        // Each lambda captures the shared_ptr by value, so the catalogues stay alive as long as
        // any copy of a lookup does, even after the caller drops its own pointer. Capturing by
        // reference would leave the lookups pointing at a parameter that ends with this call.
        renderAssets.mesh = [assets](std::string_view name) { return assets->models.Find(name); };
        sprites = [assets](std::string_view name) { return assets->sprites.Find(name); };
        // Copied, not moved, since the widget registration below still needs it.
        renderAssets.sprite = sprites;
        clips = [assets](std::string_view name) { return assets->sounds.Find(name); };
    }
    // This is the last use of renderAssets, so it can be moved; nothing after this line may read
    // it.
    engine::RegisterRenderComponents(registry, std::move(renderAssets));
    // Passed without a move because the game's sound components take the same lookup further down.
    engine::RegisterAudioComponents(registry, clips);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterNavComponents(registry);
    engine::RegisterWidgetComponents(registry, sprites);
    RegisterFrameworkComponents(registry);
    RegisterDataComponents(registry);
    RegisterGameComponents(registry);
    RegisterUiComponents(registry);
    RegisterSoundComponents(registry, clips);
    RegisterServicesComponents(registry);
    RegisterHeroComponents(registry);
    RegisterBotsComponents(registry);
    RegisterObstaclesComponents(registry);
}
