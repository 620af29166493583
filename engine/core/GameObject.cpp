/*
 * Keeps an object's components and active state in step with its parent, its scene and the frame
 * hooks. Attach and RefreshActive both report hooks to the scene and wake components through the
 * engine, so one added to an active object and one activated later take the same route.
 * RefreshActive works from parent to child, since a child reads its parent's result.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->cloner_ = &CloneAs<Transform>;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Read before the move: once the pointer is handed over, `component` is null.
    const auto cloner = component->cloner_;
    Attach(std::move(component), cloner);
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component, Cloner cloner) {
    component->gameObject_ = this;
    component->cloner_ = cloner;
    Component& ref = *component;
    components_.push_back(std::move(component));
    // Only bits missing from the mask are announced: with 0b001 held and 0b101 arriving, gained is
    // 0b100.
    const std::uint8_t gained = ref.hooks_ & ~hooks_;
    hooks_ |= ref.hooks_;
    if (gained && scene_) scene_->HooksGained(*this, gained);
    if (activeInHierarchy_) Engine::Get().Wake(ref);
}

bool GameObject::IsGone(const Component& c) { return c.destroying_; }

void GameObject::RefreshActive() {
    const Transform* parent = transform_->parent();
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    const bool now = activeSelf_ && parentActive && !destroying_ && scene_->live_;
    // An unchanged result ends the walk, as children take only this flag from above.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        if (scene_) scene_->HooksGained(*this, hooks_);
        // Indexed against the current size, because a waking component may add others and
        // reallocate the vector.
        for (std::size_t i = 0; i < components_.size(); ++i) Engine::Get().Wake(*components_[i]);
    } else {
        ++deactivationCount_;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.enableCalled_) {
                // Cleared before the call, so a nested deactivation from OnDisable cannot run it
                // twice.
                c.enableCalled_ = false;
                c.OnDisable();
            }
        }
    }
    // A hook above may have changed the hierarchy: walk the children as they are now.
    for (std::size_t i = 0; i < transform_->children_.size(); ++i) transform_->children_[i]->gameObject().RefreshActive();
}

void GameObject::MarkDestroying() {
    destroying_ = true;
    for (Transform* child : transform_->children_) child->gameObject().MarkDestroying();
}

}  // namespace engine
