/*
 * Steps a 64-bit counter by a fixed odd constant and scrambles it. Each ranged draw takes one
 * Next(), except Int with b <= a, which leaves the sequence where it was.
 */
#include "tools/levelgen/Rng.h"

namespace levelgen {

std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rng::Int(int a, int b) {
    if (b <= a) return a;
    // Widened to 64 bits before subtracting, so b - a cannot overflow int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    return a + static_cast<int>(Next() % span);
}

double Rng::Float(double a, double b) {
    // The top 53 bits over 2^53 give a unit in [0, 1).
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return a + (b - a) * unit;
}

}  // namespace levelgen
