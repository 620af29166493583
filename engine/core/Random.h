#pragma once
#include <cstdint>

namespace engine {

// The game's one random generator (PCG32), seedable, identical on every platform.
// Each function states its range in its name.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Back to the sequence of a fresh process (as before any Seed).
    static void Reset();
    // a … b, both included (a > b is swapped).
    static int Int(int a, int b);
    // 0 … n − 1; 0 when n ≤ 0.
    static int Index(int n);
    // a … b, both included.
    static float Float(float a, float b);
    // 0 … 1, both included.
    static float Value();
    // A fair coin.
    static bool Bool();
    static std::uint32_t NextU32();
};

}  // namespace engine
