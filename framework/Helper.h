#pragma once
#include <string>
#include <string_view>

#include "framework/RewardPlacements.h"

// Shared constants (screen paths, storage keys, rewarded-video placements through
// RewardPlacements) and the time texts and day-change test of the meta-game screens.
class Helper : public RewardPlacements {
public:
    Helper() = delete;

    static constexpr std::string_view Path_Lucky_Wheel = "UI/LuckyWheel";
    static constexpr std::string_view Path_Shop_Skin = "UI/ShopCharacter";

    // Storage keys of the player record; each is its own name.
    static constexpr std::string_view DataLevel = "DataLevel";
    static constexpr std::string_view DataMaxLevelReached = "DataMaxLevelReached";
    static constexpr std::string_view DataTypeHat = "DataTypeHat";
    static constexpr std::string_view DataTypeSkin = "DataTypeSkin";
    static constexpr std::string_view DataTypePet = "DataTypePet";
    static constexpr std::string_view DataEquipHat = "DataEquipHat";
    static constexpr std::string_view DataEquipSkin = "DataEquipSkin";
    static constexpr std::string_view DataEquipPet = "DataEquipPet";
    static constexpr std::string_view DataNumberWatchVideo = "DataNumberWatchVideo";
    static constexpr std::string_view GOLD = "GOLD";
    static constexpr std::string_view KEY = "KEY";
    static constexpr std::string_view CurrentRewardEndGame = "CurrentRewardEndGame";
    static constexpr std::string_view ProcessReceiveEndGame = "ProcessReceiveEndGame";
    static constexpr std::string_view SoundSetting = "SoundSetting";
    static constexpr std::string_view MusicSetting = "MusicSetting";
    static constexpr std::string_view HoldToPunchSetting = "HoldToPunchSetting";

    // "05:07", or "05M 07S" when isSpaceSpecial. Numbers below 10 get a leading "0"; wider
    // ones are written whole ("100:05").
    static std::string FormatTime(int minute, int second, bool isSpaceSpecial);
    // The same with hours and minutes: "06:59", or "06H 59M" when isSpaceSpecial.
    static std::string FormatTimeIgnoreSecond(int hour, int minute, bool isSpaceSpecial);
    // 100 … 249, both included.
    static int GetRandomGoldReward();
    // True when a new local calendar day has begun since the stored date-time text (written
    // by DateTimeText), or when the text is empty or unreadable ("never").
    // isUnbiasedTime is accepted for the callers' sake and not used.
    static bool CheckNewDay(std::string_view stringTimeCheck, bool isUnbiasedTime);
};
