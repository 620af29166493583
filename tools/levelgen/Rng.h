#pragma once
#include <cstdint>

namespace levelgen {

// The generator's own random numbers (SplitMix64 with explicit range mapping), so the output
// depends on the seed alone: no standard-library distribution, no clock.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // a … b, both included (a when b < a).
    int Int(int a, int b);
    // 0 … n − 1 (0 when n < 1).
    int Index(int n) { return Int(0, n - 1); }
    // a … b.
    double Float(double a, double b);

private:
    std::uint64_t state_;
};

}  // namespace levelgen
