/*
 * Keeps one wait object per hundredth of a second, created on demand and never removed.
 */
#include "framework/Yielders.h"

#include <cmath>

std::unordered_map<long, engine::Wait>& Yielders::Cache() {
    // Node-based: references handed out stay valid as the cache grows.
    static std::unordered_map<long, engine::Wait> cache;
    return cache;
}

const engine::Wait& Yielders::Get(float seconds) {
    // An integer key makes nearly equal floats share an entry: 0.1f and 0.101f both give 10.
    const long hundredths = std::lround(static_cast<double>(seconds) * 100.0);
    auto& cache = Cache();
    auto it = cache.find(hundredths);
    // Built from the rounded key, so the duration does not depend on which caller asked first.
    if (it == cache.end()) it = cache.emplace(hundredths, engine::Wait(static_cast<float>(hundredths) / 100.0f)).first;
    return it->second;
}

int Yielders::Count() { return static_cast<int>(Cache().size()); }
