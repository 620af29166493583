#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class PoolMember;

// Reusable copies of templates (effects, pick-ups): one pool per template. Copies are made
// under the storage object (the content storage sets it) and wait there, inactive, when idle.
class SimplePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    // The copies of one template.
    class Pool {
    public:
        Pool(const engine::GameObject& prefab, int initialQty);

        // An idle copy, or a new one marked with a PoolMember; placed, then activated.
        engine::GameObject& Spawn(const engine::Vec3& pos, const engine::Quat& rot);
        // Deactivates the copy and queues it as idle.
        void Despawn(engine::GameObject& obj, PoolMember& member);
        // Idle copies still alive.
        int IdleCount();
        // Destroys every idle copy.
        void DestroyIdle();

        int nextId = 1;
        std::deque<engine::Handle<engine::GameObject>> inactive;

    private:
        friend class SimplePool;
        engine::Handle<engine::GameObject> prefab_;  // observes the template's life only
        const engine::GameObject* prefabObject_;
        std::weak_ptr<Pool> self_;
    };

    // Makes the pool of `prefab` if it has none yet.
    static void Init(const engine::GameObject& prefab, int qty = DEFAULT_POOL_SIZE);
    // Makes `qty` idle copies ready in advance.
    static void Preload(const engine::GameObject& prefab, int qty = 1);
    static engine::GameObject& Spawn(const engine::GameObject& prefab, const engine::Vec3& pos,
                                     const engine::Quat& rot);
    // Gives a copy back to its pool; an object that came from no pool is destroyed.
    static void Despawn(engine::GameObject& obj);
    // Idle copies of `prefab` (0 when it has no pool).
    static int GetStackCount(const engine::GameObject& prefab);
    // Destroys the idle copies of `prefab` and forgets its pool (copies in use are destroyed
    // when they come back).
    static void ClearPool(const engine::GameObject& prefab);
    static void ClearAllPoolType();

    // Parent of new and idle copies; null: new copies go to the active scene's root and idle
    // ones stay where they are.
    static void SetStorage(engine::Transform* storage);
    static engine::Transform* Storage();

private:
    static std::shared_ptr<Pool> Find(const engine::GameObject& prefab);
    static std::shared_ptr<Pool>& Make(const engine::GameObject& prefab, int qty);
    static std::unordered_map<std::int64_t, std::shared_ptr<Pool>>& Pools();
};
