#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The nicknames given to the bots: distinct short gamer handles (2 to 12 printable ASCII
// characters). PlayerDataManager::GetName draws from them without repetition.
class NameGenerator {
public:
    NameGenerator() = delete;

    static constexpr std::size_t kCount = 154;
    // Constant data: ready before any code runs, so no first-use order matters.
    static const std::array<std::string_view, kCount> Names;
};
