#pragma once
#include <array>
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
    // A bare engine (tests, tools): systems are made on first use.
    Engine();
    // Every system of `systems` exists from the start, in its phases of the frame.
    explicit Engine(const SystemList& systems);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Get();
    static bool Exists();

    SceneManager& scenes() { return scenes_; }

    // One frame of `unscaledDt` seconds, phase by phase as SystemOrder lists them.
    void Step(float unscaledDt);

    // The subsystem of type T; made on first use when the engine was not built with it.
    template <class T>
    T& System() {
        if (T* found = FindSystem<T>()) return *found;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Joins the phases the system names, after the systems already there. Added while the frame
    // runs, it takes part in those of its phases the frame has not yet reached.
    void AddSystem(std::unique_ptr<EngineSystem> system);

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

    // Every system's Trim (after a scene unload).
    void TrimSystems();

    // Component hooks, called by GameObject on (de)activation.
    void Wake(Component& component);

private:
    friend class SceneManager;
    struct TimedDestroy {
        Handle<GameObject> object;
        float remaining;
    };

    template <class F>
    void RunPass(std::uint8_t hook, F&& call);
    // One round of Start over the components that have not started; with `start` false, only
    // says whether there are any.
    bool StartRound(bool start);
    void StartPass();
    void FixedSteps(float scaledDt);
    void RunPhase(SystemOrder phase);
    void RunTimedDestroys();
    void EndDefer();
    void WakeNow(Component& component);
    GameObject& InstantiateInto(const GameObject& original, Scene& scene, Transform* parent);
    void DestroyObjectNow(GameObject& object);
    void DestroySubtree(GameObject& object);

    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::array<std::vector<EngineSystem*>, kSystemOrderCount> phases_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Handle<Component>> pendingWake_;
    int deferDepth_ = 0;
    bool startsWaiting_ = false;  // a component woke that has not started yet
    double fixedAccumulator_ = 0.0;
};

}  // namespace engine
