/*
 * Draws all of the game's random numbers from one shared Pcg32 state, so every draw shifts what
 * later callers get and a replayed sequence needs the same calls in the same order.
 */
#include "engine/core/Random.h"

#include <utility>

namespace engine {
namespace {

struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;

    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask turns a shift by 32, undefined in C++, into a shift by 0 when rot is 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // Unbiased 0 … bound − 1 (Lemire's rejection).
    std::uint32_t Below(std::uint32_t bound) {
        std::uint64_t m = std::uint64_t(Next()) * bound;
        auto low = static_cast<std::uint32_t>(m);
        if (low < bound) {
            // This is 2^32 mod bound: for bound 6 it is 4, so lows 0 to 3 are redrawn and each
            // result keeps 715827882 draws.
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                m = std::uint64_t(Next()) * bound;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<std::uint32_t>(m >> 32);
    }
};

Pcg32 g_rng;

}  // namespace

void Random::Seed(std::uint64_t seed) {
    g_rng.state = 0;
    g_rng.inc = (seed << 1u) | 1u;
    g_rng.Next();
    // The shift into inc drops the seed's top bit; adding the whole seed here keeps it.
    g_rng.state += 0x853c49e6748fea9bULL + seed;
    g_rng.Next();
}

void Random::Reset() { g_rng = Pcg32{}; }

std::uint32_t Random::NextU32() { return g_rng.Next(); }

int Random::Int(int a, int b) {
    if (a > b) std::swap(a, b);
    const std::uint64_t span = std::uint64_t(std::int64_t(b) - std::int64_t(a)) + 1;
    // The full int range spans 2^32, which would be cut to 0 as a bound, so a raw draw serves.
    if (span > 0xffffffffULL) return static_cast<int>(std::int64_t(a) + g_rng.Next());
    return static_cast<int>(std::int64_t(a) + g_rng.Below(static_cast<std::uint32_t>(span)));
}

int Random::Index(int n) { return n <= 0 ? 0 : static_cast<int>(g_rng.Below(static_cast<std::uint32_t>(n))); }

float Random::Value() { return static_cast<float>(g_rng.Next() / 4294967295.0); }

float Random::Float(float a, float b) { return a + (b - a) * Value(); }

bool Random::Bool() { return (g_rng.Next() >> 31) != 0; }

}  // namespace engine
