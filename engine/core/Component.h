#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// Base of every behaviour attached to a GameObject. The engine calls the lifecycle hooks;
// they are private so a subclass can override them but never call the base versions.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    // Switching while the object is active calls OnEnable/OnDisable.
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;

    // Contact hooks, called by the physics world on every component of the object that owns
    // the volume, with the other volume's object. The base versions clear their bit, so the
    // world stops calling a type's empty ones (MayHear).
    virtual void OnTriggerEnter(GameObject&) { hooks_ &= ~kTriggerEnter; }
    virtual void OnTriggerStay(GameObject&) { hooks_ &= ~kTriggerStay; }
    virtual void OnTriggerExit(GameObject&) { hooks_ &= ~kTriggerExit; }
    virtual void OnCollisionEnter(GameObject&) { hooks_ &= ~kCollisionEnter; }
    virtual void OnCollisionExit(GameObject&) { hooks_ &= ~kCollisionExit; }
    static constexpr std::uint8_t kTriggerEnter = 8, kTriggerStay = 16, kTriggerExit = 32, kCollisionEnter = 64,
                                  kCollisionExit = 128;
    // False once a call of the contact hook `hook` (a bit above) found it empty.
    bool MayHear(std::uint8_t hook) const { return (hooks_ & hook) != 0; }

    // Copy of this component for a cloned object tree; null when the type is not copyable.
    std::unique_ptr<Component> Clone() const;

private:
    friend class Engine;
    friend class ObjectCloner;
    friend class GameObject;

    // Awake: once, when the object is first active; every component of a loaded scene or
    // cloned tree already exists and references are resolved.
    virtual void Awake() {}
    // OnEnable/OnDisable: each time the component becomes (in)active and enabled.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Start: once, before the first FixedUpdate/Update, at the start of a frame.
    virtual void Start() {}
    // Per physics step (Time::deltaTime is the fixed step inside).
    virtual void FixedUpdate() { hooks_ &= ~kFixedUpdate; }
    // Per frame.
    virtual void Update() { hooks_ &= ~kUpdate; }
    // Per frame, after every Update, routine and tween.
    virtual void LateUpdate() { hooks_ &= ~kLateUpdate; }
    // Once, when destroyed (only if Awake ran).
    virtual void OnDestroy() {}

    // The base per-frame hooks clear their bit, so the loop stops calling empty ones.
    static constexpr std::uint8_t kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    std::uint8_t hooks_ = 0xFF;  // the per-frame and contact hooks it may still have
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroying_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
