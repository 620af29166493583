/*
 * Reuses deactivated copies of a template instead of creating and destroying them. Pools are kept
 * in one table under the template's instance id and are made on first use, so Spawn needs no
 * earlier Init. A copy carries a PoolMember that leads Despawn back to its pool, where it waits in
 * a first-in, first-out queue. Table and storage parent are shared by the whole program, and the
 * queue holds handles, since a waiting copy can be destroyed from elsewhere.
 */
#include "framework/SimplePool.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "framework/PoolMember.h"

namespace {
engine::Handle<engine::Transform>& StorageHandle() {
    static engine::Handle<engine::Transform> storage;
    return storage;
}
}  // namespace

SimplePool::Pool::Pool(const engine::GameObject& prefab, int /*initialQty*/)
    // The handle only watches whether the template still lives; the pool never changes it.
    : prefab_(const_cast<engine::GameObject&>(prefab)), prefabObject_(&prefab) {}

engine::GameObject& SimplePool::Pool::Spawn(const engine::Vec3& pos, const engine::Quat& rot) {
    engine::GameObject* obj = nullptr;
    // Idle copies may have been destroyed meanwhile (with their scene): skip those.
    while (!obj && !inactive.empty()) {
        obj = inactive.front().Get();
        inactive.pop_front();
    }
    engine::Engine& engine = engine::Engine::Get();
    if (obj) {
        // Cleared before the copy goes out, or its next Despawn would return early and the copy
        // would never be queued again.
        if (auto* member = obj->GetComponent<PoolMember>()) member->isIdle = false;
        obj->transform().SetPosition(pos);
        obj->transform().SetRotation(rot);
        // Activated last, so that code run on enabling already finds the new position and
        // rotation.
        obj->SetActive(true);
        return *obj;
    }
    // Placed and marked before anything of the copy wakes, as if it had been made there.
    engine::Engine::DeferWake defer(engine);
    engine::GameObject& copy = engine.Instantiate(*prefabObject_, SimplePool::Storage());
    copy.SetName(prefabObject_->name() + " (" + std::to_string(nextId++) + ")");
    copy.AddComponent<PoolMember>(self_);
    copy.transform().SetPosition(pos);
    copy.transform().SetRotation(rot);
    copy.SetActive(true);
    return copy;
}

void SimplePool::Pool::Despawn(engine::GameObject& obj, PoolMember& member) {
    if (member.isIdle) return;
    // Set before deactivating, so that a Despawn called from the copy's own disabling code returns
    // at the test above.
    member.isIdle = true;
    obj.SetActive(false);
    if (engine::Transform* storage = SimplePool::Storage()) obj.transform().SetParent(storage);
    inactive.emplace_back(obj);
}

int SimplePool::Pool::IdleCount() {
    // Drops handles of copies destroyed while waiting, so the count covers only copies that Spawn
    // could hand out.
    std::erase_if(inactive, [](const engine::Handle<engine::GameObject>& h) { return !h; });
    return static_cast<int>(inactive.size());
}

void SimplePool::Pool::DestroyIdle() {
    // Without an engine there is nothing to destroy the copies with, and only the handles are
    // dropped.
    if (engine::Engine::Exists())
        for (auto& h : inactive)
            if (engine::GameObject* obj = h.Get()) engine::Engine::Get().Destroy(*obj);
    inactive.clear();
}

std::unordered_map<std::int64_t, std::shared_ptr<SimplePool::Pool>>& SimplePool::Pools() {
    static std::unordered_map<std::int64_t, std::shared_ptr<Pool>> pools;
    return pools;
}

std::shared_ptr<SimplePool::Pool> SimplePool::Find(const engine::GameObject& prefab) {
    auto& pools = Pools();
    auto it = pools.find(prefab.GetInstanceID());
    if (it == pools.end()) return nullptr;
    return it->second;
}

std::shared_ptr<SimplePool::Pool>& SimplePool::Make(const engine::GameObject& prefab, int qty) {
    // Indexing adds an empty pointer for an unknown template, which the test below then fills; an
    // existing pool is returned unchanged.
    std::shared_ptr<Pool>& pool = Pools()[prefab.GetInstanceID()];
    if (!pool) {
        pool = std::make_shared<Pool>(prefab, qty);
        // Can be set only once the shared pointer exists; Spawn hands it to new copies as the way
        // back to their pool.
        pool->self_ = pool;
    }
    return pool;
}

void SimplePool::Init(const engine::GameObject& prefab, int qty) { Make(prefab, qty); }

void SimplePool::Preload(const engine::GameObject& prefab, int qty) {
    Init(prefab, qty);
    // Takes all copies out before returning any. Returning each at once would let the next Spawn
    // pick it up again, and qty = 3 would leave one copy. Copies already idle are reused: with 2
    // waiting, qty = 3 makes only 1 more.
    std::vector<engine::Handle<engine::GameObject>> made;
    made.reserve(static_cast<std::size_t>(qty > 0 ? qty : 0));
    for (int i = 0; i < qty; ++i) made.emplace_back(Spawn(prefab, engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0)));
    for (auto& h : made)
        if (engine::GameObject* obj = h.Get()) Despawn(*obj);
}

engine::GameObject& SimplePool::Spawn(const engine::GameObject& prefab, const engine::Vec3& pos,
                                      const engine::Quat& rot) {
    return Make(prefab, DEFAULT_POOL_SIZE)->Spawn(pos, rot);
}

void SimplePool::Despawn(engine::GameObject& obj) {
    PoolMember* member = obj.GetComponent<PoolMember>();
    // Null when the object was not made by a pool or its pool has since gone; the object is then
    // destroyed instead of kept.
    std::shared_ptr<Pool> pool = member ? member->myPool.lock() : nullptr;
    if (!pool) {
        engine::Engine::Get().Destroy(obj);
        return;
    }
    pool->Despawn(obj, *member);
}

int SimplePool::GetStackCount(const engine::GameObject& prefab) {
    std::shared_ptr<Pool> pool = Find(prefab);
    return pool ? pool->IdleCount() : 0;
}

// Destroys only the waiting copies; those in use stay in the scene. A later Spawn of the same
// template starts a new pool.
void SimplePool::ClearPool(const engine::GameObject& prefab) {
    auto& pools = Pools();
    auto it = pools.find(prefab.GetInstanceID());
    if (it == pools.end()) return;
    it->second->DestroyIdle();
    pools.erase(it);
}

void SimplePool::ClearAllPoolType() {
    auto& pools = Pools();
    for (auto& entry : pools) entry.second->DestroyIdle();
    pools.clear();
}

void SimplePool::SetStorage(engine::Transform* storage) { StorageHandle() = storage; }

engine::Transform* SimplePool::Storage() { return StorageHandle().Get(); }
