/*
 * Holds ad formats as single bits, joined by operator| and tested by HasFlag.
 */
#pragma once
#include <cstdint>

// Ad formats the mediation adapter sets up (flags).
enum class TypeAdsMax : std::uint32_t {
    Inter = 1,
    Banner = 2,
    Reward = 4,
    // A bit of its own: Inter | Reward is 5 and does not contain it.
    Inter_Reward = 8,
    MRec = 16,
};

constexpr TypeAdsMax operator|(TypeAdsMax a, TypeAdsMax b) {
    return static_cast<TypeAdsMax>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
// One shared bit is enough when `flag` itself joins several.
constexpr bool HasFlag(TypeAdsMax set, TypeAdsMax flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}
