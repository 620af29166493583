#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Scene;
class Transform;

// A named, tagged node of a scene: a Transform, components and children. Created by
// Scene::CreateObject or Instantiate; owned by its scene; removed by Destroy (deferred).
class GameObject final : public Object {
public:
    GameObject(std::string name, Scene& scene);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake (first time), OnEnable/OnDisable across the subtree and stops the
    // subtree's routines when it goes inactive.
    void SetActive(bool active);
    // Counts how often this object went inactive in the hierarchy; routines use it to know
    // they must stop.
    unsigned deactivationCount() const { return deactivationCount_; }
    bool IsDestroying() const { return destroying_; }

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // Adds a component; on an active object it wakes at once (Awake, OnEnable), otherwise
    // when the object first becomes active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), &CloneAs<T>);
        return ref;
    }
    // For factories that build a component of a type known only at run time.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) out.push_back(t);
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Creates a copy of the template type T if copyable; used by Component::Clone.
    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& source) {
        if constexpr (std::is_copy_constructible_v<T>) return std::make_unique<T>(static_cast<const T&>(source));
        else return nullptr;
    }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class ObjectCloner;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    void Attach(std::unique_ptr<Component> component, Cloner cloner);
    static bool IsGone(const Component& c);
    // Re-derives activeInHierarchy for this subtree and runs the hooks of every change.
    void RefreshActive();
    void MarkDestroying();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    unsigned deactivationCount_ = 0;
    Scene* scene_;
    std::size_t slot_ = 0;  // index in the scene's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    // The frame hooks some component may still have (a superset: the passes narrow it as they
    // find components whose hooks are empty), so a pass skips objects with nothing for it.
    std::uint8_t hooks_ = 0xFF;
};

}  // namespace engine

// Transform.h completes the hierarchy templates declared above.
#include "engine/core/Transform.h"
