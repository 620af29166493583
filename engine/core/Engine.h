#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"

namespace engine {

// The running engine: scenes, the frame loop, deferred destroys and the subsystems.
// One exists at a time (Engine::Get()); tests make their own.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Get();
    static bool Exists();

    SceneManager& scenes() { return scenes_; }

    // One frame of `unscaledDt` seconds: scene requests, input, fixed steps, Update,
    // routines and tweens, LateUpdate, deferred destroys, rendering.
    void Step(float unscaledDt);

    // The subsystem of type T, created on first use (T needs a default constructor and a
    // static constexpr int kOrder).
    template <class T>
    T& System() {
        if (T* found = FindSystem<T>()) return *found;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(std::move(owned), T::kOrder);
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (const auto* list : {&systems_, &addedDuringPhase_})
            for (auto& s : *list)
                if (auto* t = dynamic_cast<T*>(s.system.get())) return t;
        return nullptr;
    }
    // A system added while a phase runs joins after that phase.
    void AddSystem(std::unique_ptr<EngineSystem> system, int order);

    // Destroy is deferred to the end of the frame; the target is inactive from the call on.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys after `delay` seconds of scaled time.
    void Destroy(GameObject& object, float delay);
    // Carries out pending destroys now (end of frame; also scene unloads and tests).
    void FlushDestroyed();

    // Clones an object tree: objects, components (by copy) and handles into the tree are
    // retargeted to the clone. The clone wakes after it is fully built.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Scene& scene);

    // While deferred, new or activated components queue their Awake/OnEnable until the
    // outermost scope ends (scene building, cloning).
    class DeferWake {
    public:
        explicit DeferWake(Engine& engine) : engine_(engine) { ++engine_.deferDepth_; }
        ~DeferWake() { engine_.EndDefer(); }
        DeferWake(const DeferWake&) = delete;
        DeferWake& operator=(const DeferWake&) = delete;

    private:
        Engine& engine_;
    };

    // Every component of type T in loaded scenes (active ones unless asked otherwise).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        scenes_.ForEachScene([&](Scene& scene) {
            for (const auto& obj : scene.objects())
                if (obj && !obj->IsDestroying() && (includeInactive || obj->activeInHierarchy()))
                    obj->GetComponents<T>(out);
        });
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        scenes_.ForEachScene([&](Scene& scene) {
            if (found) return;
            for (const auto& obj : scene.objects())
                if (obj && !obj->IsDestroying() && (includeInactive || obj->activeInHierarchy()))
                    if ((found = obj->GetComponent<T>())) return;
        });
        return found;
    }
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;

    // Component hooks, called by GameObject on (de)activation.
    void Wake(Component& component);

private:
    friend class SceneManager;
    struct SystemEntry {
        std::unique_ptr<EngineSystem> system;
        int order;
    };
    struct TimedDestroy {
        Handle<GameObject> object;
        float remaining;
    };

    template <class F>
    void RunPass(std::uint8_t hook, F&& call);
    void StartPass();
    template <class F>
    void RunSystems(F&& phase);
    void MergeAddedSystems();
    void RunTimedDestroys();
    void EndDefer();
    void WakeNow(Component& component);
    GameObject& InstantiateInto(const GameObject& original, Scene& scene, Transform* parent);
    void DestroyObjectNow(GameObject& object);
    void DestroySubtree(GameObject& object);

    SceneManager scenes_;
    std::vector<SystemEntry> systems_;
    std::vector<SystemEntry> addedDuringPhase_;
    bool inSystemPhase_ = false;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Handle<Component>> pendingWake_;
    int deferDepth_ = 0;
    double fixedAccumulator_ = 0.0;
};

}  // namespace engine
