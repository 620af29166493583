#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/PromotionConfig.h"

// A cross-promotion answer: the publisher's record and its promoted apps.
struct AppPromotion {
    // Longer answers are refused unread.
    static constexpr std::size_t kMaxAnswerBytes = 256 * 1024;
    // Apps beyond this many are refused with the answer.
    static constexpr std::size_t kMaxApps = 64;

    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string Bonus;
    std::int64_t Platform = 0;
    std::string Url;
    std::vector<PromotionConfig> App;

    // The answer read from its JSON text, or nullopt with *error naming what was wrong: not JSON,
    // a field of the wrong type, too long, too many apps. Fields the game does not know are let
    // through (a newer server). An app whose package name could not serve as a file name
    // (PromotionCache::IsSafeName) is left out, with the reason added to *dropped.
    static std::optional<AppPromotion> Parse(std::string_view text, std::string* error,
                                             std::vector<std::string>* dropped = nullptr);
};
