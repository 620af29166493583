// The pair cache keeps Bullet's processing order from step to step while pairs come and go: it
// must always be the order a full sort gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace {

using engine::physics_detail::OrderedPairCache;

// Bullet removes a pair when processOverlap returns true. Returning false keeps them all, so
// processing does not change the set being compared.
struct Keep : btOverlapCallback {
    bool processOverlap(btBroadphasePair&) override { return false; }
};

// Builds the expected order from the cache's live pair array, independently of order(): descending
// by first id, then by second, so (7,2) comes before (5,4) and (5,4) before (5,1).
std::vector<std::pair<int, int>> SortedPairs(OrderedPairCache& cache) {
    std::vector<std::pair<int, int>> out;
    const btBroadphasePairArray& all = cache.getOverlappingPairArray();
    for (int i = 0; i < all.size(); ++i) out.emplace_back(all[i].m_pProxy0->m_uniqueId, all[i].m_pProxy1->m_uniqueId);
    std::sort(out.begin(), out.end(), std::greater<>());
    return out;
}

TEST(OrderedPairCacheTest, OrderMatchesAFullSortAsBoxesMoveComeAndGo) {
    engine::PhysicsWorld world;  // installs Bullet's heap
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    OrderedPairCache cache;
    btDbvtBroadphase broadphase(&cache);
    btDispatcherInfo info;
    // Bullet's pair caches sort before processing only when this flag is set.
    info.m_deterministicOverlappingPairs = true;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> at(0.0f, 20.0f);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btBroadphaseProxy*> proxies;
    const auto box = [&](int i) {
        const btVector3 c(at(random), 0.0f, at(random));
        // Each box is two units wide, plus 0, 0.1 or 0.2 in x depending on i % 3 (i = 5 adds 0.2).
        // All centres share y = 0, which makes overlaps frequent.
        return std::pair(c - btVector3(1, 1, 1), c + btVector3(1, 1, 1) + btVector3(0.1f * (i % 3), 0, 0));
    };
    const auto add = [&] {
        objects.push_back(std::make_unique<btCollisionObject>());
        const auto [lo, hi] = box(static_cast<int>(objects.size()));
        // Group 1 with mask 1 on every proxy lets any two boxes pair up.
        proxies.push_back(broadphase.createProxy(lo, hi, 0, objects.back().get(), 1, 1, &dispatcher));
    };
    for (int i = 0; i < 60; ++i) add();
    Keep keep;
    for (int step = 0; step < 200; ++step) {
        // A few boxes move, one comes, one goes.
        for (int k = 0; k < 5; ++k) {
            const std::size_t i = random() % proxies.size();
            const auto [lo, hi] = box(static_cast<int>(i));
            broadphase.setAabb(proxies[i], lo, hi, &dispatcher);
        }
        // Over 200 steps 67 boxes come and 50 go, so the count grows from 60 to 77 and the modulo
        // by proxies.size() never meets zero.
        if (step % 3 == 0) add();
        if (step % 4 == 1) {
            const std::size_t i = random() % proxies.size();
            broadphase.destroyProxy(proxies[i], &dispatcher);
            proxies.erase(proxies.begin() + static_cast<std::ptrdiff_t>(i));
        }
        broadphase.calculateOverlappingPairs(&dispatcher);
        cache.processAllOverlappingPairs(&keep, &dispatcher, info);
        std::vector<std::pair<int, int>> kept;
        for (const OrderedPairCache::Entry& e : cache.order()) kept.emplace_back(e.uid0, e.uid1);
        ASSERT_EQ(kept, SortedPairs(cache)) << "step " << step;
        // Guards against a match that means little because hardly any pairs exist.
        ASSERT_GT(kept.size(), 10u);
    }
    EXPECT_EQ(cache.fullSorts(), 1) << "only the first step sorts everything";
    // The objects are declared after the broadphase and so destroyed before it; the proxies that
    // point to them are removed first.
    for (btBroadphaseProxy* p : proxies) broadphase.destroyProxy(p, &dispatcher);
}

}  // namespace
