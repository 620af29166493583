#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Loads and unloads scenes by scene-list index. Requests made during a frame are carried out
// at the start of the next frame, before its Update; the objects of a loaded scene wake
// together once the whole scene is built.
class SceneManager {
public:
    // Builds scene `buildIndex` into `scene`; false (with a message) refuses it whole.
    using Loader = std::function<bool(int buildIndex, Scene& scene, std::string& error)>;
    using SceneCallback = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void SetLoader(Loader loader) { loader_ = std::move(loader); }
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    // The scene is over from the call on: its objects are inactive and it reacts to no contact;
    // it is taken down with the next requests.
    void UnloadScene(int buildIndex);
    // Carries out pending requests now; returns false if a load failed.
    bool ProcessRequests();
    bool HasPendingRequests() const { return !requests_.empty(); }

    // Told how far the scene being loaded has come (0 … 1), several times during one load, so a
    // loading screen can draw it while the load holds the frame. Loaders report their share of
    // the work through ReportLoadProgress; waking the new objects is the rest.
    std::function<void(float share)> loadProgress;
    // The loader's own progress, 0 … 1 of the building.
    void ReportLoadProgress(float built);

    // An empty scene, loaded at once (tests, run-time scenes).
    Scene& CreateScene(std::string name, int buildIndex = -1);
    // The scene that lives for the whole run; objects moved there survive every unload.
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject& object);

    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene& GetSceneAt(int i) const { return *scenes_[static_cast<std::size_t>(i)]; }
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    // Unloads every scene, the persistent one too (shutdown).
    void UnloadAll();
    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }

    // Fired after a scene's objects woke (sceneLoaded) or before its objects are destroyed.
    std::vector<SceneCallback> sceneLoaded;
    std::vector<SceneCallback> sceneUnloaded;
    // Fired with a scene's build index once it is gone: its objects destroyed and the memory
    // the engine's systems kept for them given back.
    std::vector<std::function<void(int buildIndex)>> sceneGone;

    // Every scene, persistent first, for the engine's passes.
    template <class F>
    void ForEachScene(F&& f) const {
        f(*persistent_);
        for (std::size_t i = 0; i < scenes_.size(); ++i) f(*scenes_[i]);
    }

private:
    struct Request {
        int buildIndex;
        bool load;
        LoadSceneMode mode;
    };
    bool Load(int buildIndex, LoadSceneMode mode);
    void Unload(Scene& scene);

    Loader loader_;
    std::vector<Request> requests_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
};

}  // namespace engine
