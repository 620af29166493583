#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "framework/SimplePool.h"

// Marks a copy made by SimplePool and remembers its pool.
class PoolMember : public engine::Component {
public:
    PoolMember() = default;
    explicit PoolMember(std::weak_ptr<SimplePool::Pool> pool) : myPool(std::move(pool)) {}

    std::weak_ptr<SimplePool::Pool> myPool;
    // Waiting in the pool's idle queue; a second Despawn must not queue it twice.
    bool isIdle = false;
};
