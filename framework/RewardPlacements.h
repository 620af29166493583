#pragma once
#include <string_view>

// Placement names: every rewarded-video request passes one of these.
// A class rather than a namespace so that a class of constants can inherit them.
struct RewardPlacements {
    static constexpr std::string_view video_shop_pet = "video_shop_pet";  // also ability items
    static constexpr std::string_view video_shop_skin = "video_shop_skin";
    static constexpr std::string_view video_shop_hat = "video_shop_hat";
    static constexpr std::string_view video_reward_end_game = "video_reward_end_game";
    static constexpr std::string_view video_reward_chest_key = "video_reward_chest_key";
    static constexpr std::string_view video_reward_lucky_wheel = "video_reward_lucky_wheel";
    static constexpr std::string_view video_reward_revive = "video_reward_revive";
    // The text lacks the "reward_" of the constant's name.
    static constexpr std::string_view video_reward_x3_gold_end_game = "video_x3_gold_end_game";
    static constexpr std::string_view video_reward_gift_box = "video_reward_gift_box";
};
