/*
 * Adds a light to the render system when it is enabled and takes it out when disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() { Engine::Get().System<RenderSystem>().Register(*this); }

void Light::OnDisable() {
    if (auto* system = Engine::Get().FindSystem<RenderSystem>()) system->Unregister(*this);
}

}  // namespace engine
