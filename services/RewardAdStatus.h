#pragma once
#include <cstdint>
#include <string_view>

// The answer to a rewarded-video request.
enum class RewardAdStatus : std::uint8_t {
    NoInternet = 0,
    ShowVideoReward = 1,             // a rewarded video is being shown
    ShowInterstitialReward = 2,      // a full-screen ad of another kind is shown in its place
    NoVideoNoInterstitialReward = 3, // nothing could be shown
};

constexpr std::string_view ToString(RewardAdStatus status) {
    switch (status) {
        case RewardAdStatus::NoInternet: return "NoInternet";
        case RewardAdStatus::ShowVideoReward: return "ShowVideoReward";
        case RewardAdStatus::ShowInterstitialReward: return "ShowInterstitialReward";
        case RewardAdStatus::NoVideoNoInterstitialReward: return "NoVideoNoInterstitialReward";
    }
    return "?";
}
