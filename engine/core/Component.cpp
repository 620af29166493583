/*
 * Switches a component on and off and copies it for clones. Enabling goes through Engine::Wake,
 * which may queue it, while disabling calls OnDisable directly.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

// Owner, hook bits and the other lifecycle flags take their defaults, so a copy runs its own Awake
// and Start.
Component::Component(const Component& other) : Object(other), cloner_(other.cloner_), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return;
    if (enabled) {
        Engine::Get().Wake(*this);
    } else if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

std::unique_ptr<Component> Component::Clone() const { return cloner_ ? cloner_(*this) : nullptr; }

}  // namespace engine
