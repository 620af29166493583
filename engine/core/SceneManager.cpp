/*
 * Queues scene loads and unloads and carries them out in request order when ProcessRequests runs.
 * A load builds its scene outside the scene list, then lists it, wakes its objects from the roots
 * and tells sceneLoaded. An unload tells sceneUnloaded while the objects still exist, destroys
 * them, drops the scene and lastly tells sceneGone. The persistent scene is held apart from the
 * list, so look-ups by index and Single loads pass it by.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    persistent_->live_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { requests_.push_back({buildIndex, true, mode}); }

void SceneManager::UnloadScene(int buildIndex) {
    // From the request on the scene is over: its objects go inactive (destroyed at the frame's
    // end) and it reacts to no contact, so the rest of the frame plays nothing of it.
    if (Scene* scene = GetSceneByBuildIndex(buildIndex)) {
        scene->unloading_ = true;
        std::vector<GameObject*> roots;
        scene->GetRootObjects(roots);
        for (GameObject* root : roots) Engine::Get().Destroy(*root);
    }
    // Queued even when no such scene is loaded yet, since a load earlier in the queue may bring it
    // in; if none does, ProcessRequests only warns.
    requests_.push_back({buildIndex, false, LoadSceneMode::Additive});
}

bool SceneManager::ProcessRequests() {
    bool ok = true;
    // Requests made by hooks during processing wait for the next frame.
    std::vector<Request> pending;
    pending.swap(requests_);
    for (const Request& r : pending) {
        if (r.load) {
            // Load stands on the left of && so that it still runs after an earlier one has failed.
            ok = Load(r.buildIndex, r.mode) && ok;
        } else if (Scene* scene = GetSceneByBuildIndex(r.buildIndex)) {
            Unload(*scene);
        } else {
            Log::Warning("SceneManager: scene " + std::to_string(r.buildIndex) + " is not loaded");
        }
    }
    return ok;
}

Scene& SceneManager::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    Scene& scene = *scenes_.back();
    scene.live_ = true;
    if (!active_) active_ = &scene;
    return scene;
}

namespace {
// Building the objects is most of a load; waking them the rest.
constexpr float kBuildShare = 0.85f;
}  // namespace

void SceneManager::ReportLoadProgress(float built) {
    // Half built reports 0.425 of the whole load.
    if (loadProgress) loadProgress(kBuildShare * std::clamp(built, 0.0f, 1.0f));
}

bool SceneManager::Load(int buildIndex, LoadSceneMode mode) {
    if (!loader_) {
        Log::Error("SceneManager: no scene loader is set");
        return false;
    }
    // The old scenes go before the new one is built, so a failed build does not bring them back. A
    // missing loader is caught above, while they are still there.
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) Unload(*scenes_.back());
    }
    Engine& engine = Engine::Get();
    auto scene = std::make_unique<Scene>("", buildIndex);
    if (loadProgress) loadProgress(0.0f);
    std::string error;
    bool built;
    {
        // Build dormant; nothing wakes unless the whole scene was built.
        built = loader_(buildIndex, *scene, error);
    }
    if (!built) {
        Log::Error("SceneManager: scene " + std::to_string(buildIndex) + " failed to load: " + error);
        // The scene never entered the list, so returning frees it with whatever the loader had
        // built.
        return false;
    }
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    if (!active_) active_ = &ref;
    {
        // This block ends the deferral before full progress is reported and sceneLoaded is told.
        Engine::DeferWake defer(engine);
        ref.live_ = true;
        // Taken once, so objects added during the loop are not visited; the null check skips those
        // that moved away.
        const std::size_t count = ref.objects_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (ref.objects_[i] && !ref.objects_[i]->transform().parent()) {
                ref.objects_[i]->RefreshActive();
                // Counts slots but reports at roots only: a root in the second of four slots gives
                // 0.85 + 0.15 * 2 / 4 = 0.925.
                if (loadProgress)
                    loadProgress(kBuildShare + (1.0f - kBuildShare) * static_cast<float>(i + 1) / static_cast<float>(count));
            }
        }
    }
    if (loadProgress) loadProgress(1.0f);
    for (std::size_t i = 0; i < sceneLoaded.size(); ++i) sceneLoaded[i](ref);
    return true;
}

void SceneManager::Unload(Scene& scene) {
    scene.unloading_ = true;
    for (std::size_t i = 0; i < sceneUnloaded.size(); ++i) sceneUnloaded[i](scene);
    Engine& engine = Engine::Get();
    std::vector<GameObject*> roots;
    scene.GetRootObjects(roots);
    for (GameObject* root : roots) engine.Destroy(*root);
    // Carries out the destroys now, while the scene that owns the objects still exists.
    engine.FlushDestroyed();
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    // Copied because the erase below frees the scene; after that only its address is compared.
    const int buildIndex = scene.buildIndex();
    scenes_.erase(it);
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    engine.TrimSystems();
    for (std::size_t i = 0; i < sceneGone.size(); ++i) sceneGone[i](buildIndex);
}

// Takes the newest scene first. The persistent scene is emptied but stays allocated, and neither
// sceneUnloaded nor sceneGone is told of it.
void SceneManager::UnloadAll() {
    while (!scenes_.empty()) Unload(*scenes_.back());
    persistent_->unloading_ = true;
    Engine& engine = Engine::Get();
    std::vector<GameObject*> roots;
    persistent_->GetRootObjects(roots);
    for (GameObject* root : roots) engine.Destroy(*root);
    engine.FlushDestroyed();
}

// Given a child, this moves the whole tree it belongs to, from the root down.
void SceneManager::DontDestroyOnLoad(GameObject& object) {
    Transform* root = object.transform().root();
    if (root != &object.transform()) Log::Warning("DontDestroyOnLoad only works for root objects; its root is kept");
    persistent_->AdoptSubtree(root->gameObject());
}

// Several scenes can share an index, such as CreateScene's default of -1; the one listed earliest
// is returned.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : scenes_)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

}  // namespace engine
