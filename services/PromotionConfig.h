#pragma once
#include <cstdint>
#include <string>

#include "services/CreativeType.h"

// One promoted app of a cross-promotion answer.
struct PromotionConfig {
    int Version = 0;  // of its creative: a higher one is downloaded again
    int Id = 0;
    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string Bonus;
    std::int64_t Platform = 0;
    std::string Url;       // the store link
    std::string Creative;  // address of the picture or video
    CreativeType Type = CreativeType::Image;

    const std::string& OpenURL() const { return Url; }
};
