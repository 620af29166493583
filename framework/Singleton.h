#pragma once
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "framework/SingletonAttribute.h"
#include "framework/SingletonTemplates.h"

// Base of a scene component of which one instance serves the whole game:
//   class SoundManager : public Singleton<SoundManager> {
//   public:
//       static constexpr SingletonAttribute singletonAttribute{"SoundManager", true};
//   };
// The instance is found lazily in the loaded scenes, or created from the template named by
// the type's attribute. A second copy destroys itself when it is created.
template <class T>
class Singleton : public engine::Component {
public:
    // The instance: the recorded one; else the first T found in the loaded scenes (the others
    // are destroyed); else a copy of the attribute's template; else null (nothing recorded).
    static T* Instance();
    // Records `value` (null forgets the instance).
    static void SetInstance(T* value) {
        _instance = value;
        _instantiated = value != nullptr;
    }
    static bool Instantiated() { return _instantiated; }

    // Set when this object turned out to be a duplicate and is being destroyed.
    bool isDestroy = false;

protected:
    Singleton() = default;
    Singleton(const Singleton&) = default;

    // After the duplicate check of creation; runs for a duplicate too (isDestroy is set then).
    virtual void OnAwake() {}
    // For the type's own initialisation; the base never calls it.
    virtual void Init() {}

    // Types that override OnDestroy call this one too.
    void OnDestroy() override { _instantiated = false; }

private:
    // Creation: a duplicate of a living instance destroys itself at once.
    void Awake() final;

    static const SingletonAttribute* Attribute() {
        if constexpr (requires { T::singletonAttribute; }) {
            static constexpr SingletonAttribute attribute = T::singletonAttribute;
            return &attribute;
        } else {
            return nullptr;
        }
    }

    inline static engine::Handle<T> _instance;
    inline static bool _instantiated = false;
};

template <class T>
T* Singleton<T>::Instance() {
    // The handle also covers an instance destroyed without its OnDestroy (never woke).
    if (_instantiated && _instance) return _instance.Get();
    if (!engine::Engine::Exists()) return nullptr;
    engine::Engine& engine = engine::Engine::Get();
    const SingletonAttribute* attribute = Attribute();
    const bool keep = attribute && attribute->IsDontDestroy;

    T* instance = nullptr;
    const std::vector<T*> found = engine.FindObjectsOfType<T>();
    if (!found.empty()) {
        instance = found.front();
        for (std::size_t i = 1; i < found.size(); ++i) {
            if (&found[i]->gameObject() == &instance->gameObject()) engine.Destroy(*found[i]);
            else engine.Destroy(found[i]->gameObject());
        }
        if (keep) engine.scenes().DontDestroyOnLoad(instance->gameObject());
    } else {
        if (!attribute || attribute->Name.empty()) return nullptr;
        const engine::GameObject* original = SingletonTemplates::Load(attribute->Name);
        if (!original) return nullptr;
        // A kept instance is born where it will live, so it never dies with the active scene.
        engine::GameObject& copy = keep ? engine.Instantiate(*original, engine.scenes().persistentScene())
                                        : engine.Instantiate(*original);
        copy.SetName(SingletonTemplates::TypeName(typeid(T)));
        instance = copy.GetComponent<T>();
        if (!instance) {
            engine::Log::Warning("Singleton: the template '" + std::string(attribute->Name) + "' has no " +
                                 copy.name() + " component");
            engine.Destroy(copy);
            return nullptr;
        }
    }
    _instance = instance;
    _instantiated = true;
    return instance;
}

template <class T>
void Singleton<T>::Awake() {
    isDestroy = false;
    if (engine::Engine::Get().FindObjectsOfType<T>().size() > 1) {
        isDestroy = true;
        engine::Engine::Get().Destroy(gameObject());
    }
    OnAwake();
}
