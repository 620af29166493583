#pragma once
#include <unordered_map>

#include "engine/routine/Wait.h"

// Shared wait objects for timed sequences, so a sequence that waits the same time again and
// again reuses one object: `co_await Yielders::Get(0.5f);`, `co_await Yielders::EndOffFrame;`.
class Yielders {
public:
    Yielders() = delete;

    // The wait of `seconds` taken to the nearest hundredth (0.504 → the wait of 0.5), made on
    // first use and kept.
    static const engine::Wait& Get(float seconds);
    // Number of distinct waits cached so far.
    static int Count();

    // The shared end-of-frame wait.
    inline static const engine::WaitEndOfFrame EndOffFrame{};

private:
    static std::unordered_map<long, engine::Wait>& Cache();
};
