#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Transform;

// A loaded scene: owns its objects (all of them, roots and children, in creation order).
class Scene {
public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return live_; }
    // Being unloaded: its objects are going, and nothing of it reacts any more (no contacts).
    bool isUnloading() const { return unloading_; }

    // Objects of a scene that is not loaded (e.g. a template library) never wake.
    // A new active object at the origin; under `parent` when given (the parent's scene must
    // be this one).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Objects in creation order; entries may be null while a frame runs (moved or destroyed).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    void GetRootObjects(std::vector<GameObject*>& out) const;
    // The first object of that name, active or not; null when there is none.
    GameObject* Find(std::string_view name) const;
    int objectCount() const;

private:
    friend class Engine;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;

    GameObject& Adopt(std::unique_ptr<GameObject> object);
    // Takes `root` and its descendants over from whichever scene holds them.
    void AdoptSubtree(GameObject& root);
    std::unique_ptr<GameObject> Release(GameObject& object);
    // Closes the gaps released objects left (nothing to do, and nothing done, when none did).
    void Compact();

    std::string name_;
    int buildIndex_;
    bool live_ = false;  // registered with the scene manager; objects of other scenes never wake
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool holes_ = false;  // an object was released since the last compaction
    bool unloading_ = false;
    std::vector<Transform*> adoptScratch_;  // AdoptSubtree's list, reused
};

}  // namespace engine
