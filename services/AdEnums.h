#pragma once

// Numbers of the ad kinds that the advertising facade's `id` arguments carry.
namespace AdEnums {
enum ShowType : int {
    NO_AD = 0,
    INTERSTITIAL = 1,
    VIDEO_REWARD = 2,
    BANNER = 3,
    INTERSTITIAL_REWARD = 4,
};
}  // namespace AdEnums
