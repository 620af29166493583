#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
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

    // Per-frame passes visit only the active objects that may still have their hook: for each
    // of FixedUpdate, Update and LateUpdate, the slots of those objects in creation order. An
    // object leaves a list when a pass finds it switched off or without the hook, and comes
    // back when it is switched on or a component brings the hook again.
    static constexpr std::size_t kHookLists = 3;
    static std::size_t HookList(std::uint8_t hook) { return hook == 1 ? 0 : hook == 2 ? 1 : 2; }
    void HooksGained(const GameObject& object, std::uint8_t hooks);
    void InsertHookSlot(std::size_t list, std::size_t slot);
    // The pass over list `list` ended: slots that came back meanwhile go in now.
    void EndHookPass(std::size_t list);

    std::string name_;
    int buildIndex_;
    bool live_ = false;  // registered with the scene manager; objects of other scenes never wake
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool holes_ = false;  // an object was released since the last compaction
    bool unloading_ = false;
    std::vector<Transform*> adoptScratch_;  // AdoptSubtree's list, reused
    std::array<std::vector<std::size_t>, kHookLists> hookSlots_;
    std::array<bool, kHookLists> hookPassRunning_{};
    std::array<std::size_t, kHookLists> hookPassCursor_{};  // the entry the running pass is at
    std::vector<std::size_t> lateHookSlots_[kHookLists];  // came back while their list's pass ran
    std::vector<std::size_t> slotScratch_;                 // Compact's old-to-new slots, reused
};

}  // namespace engine
