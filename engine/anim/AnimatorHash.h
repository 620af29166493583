#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// 32-bit FNV-1a of the name's bytes as a signed int: stable across runs and platforms, so keys
// can be cached in statics or computed at compile time.
constexpr int AnimatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
