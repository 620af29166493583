#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "framework/LevelType.h"

// The level-progress record, stored as one compact JSON object whose members are the fields
// below, in declaration order.
class DataLevel {
public:
    DataLevel() = default;

    int Level() const { return level; }
    void SetLevel(int value) { level = value; }
    ::LevelType LevelType() const { return levelType; }
    void SetLevelType(::LevelType value) { levelType = value; }
    int LevelCountToBonus() const { return levelCountToBonus; }
    void SetLevelCountToBonus(int value) { levelCountToBonus = value; }
    int BonusStepInterstitialIndex() const { return bonusStepInterstitialIndex; }
    void SetBonusStepInterstitialIndex(int value) { bonusStepInterstitialIndex = value; }
    int BonusLevelIndex() const { return bonusLevelIndex; }
    void SetBonusLevelIndex(int value) { bonusLevelIndex = value; }
    int DisplayLevel() const { return displayLevel; }
    void SetDisplayLevel(int value) { displayLevel = value; }
    bool IsKeyCollected() const { return isKeyCollected; }
    void SetIsKeyCollected(bool value) { isKeyCollected = value; }

    // {"level":1,"levelType":2,...,"isKeyCollected":false} — no spaces, fields in order.
    std::string ToJson() const;
    // The record a stored text describes. Members left out keep their defaults and unknown
    // members are ignored; text that is not a JSON object, or a member of the wrong type
    // (not a 32-bit integer, an undefined level kind (by number or name), a non-boolean flag),
    // gives nullopt and a reason in *error ("level: expected a whole number, got a string").
    static std::optional<DataLevel> FromJson(std::string_view text, std::string* error);
    // For logs: "level: 1, levelType: NormalLevel, ..., isKeyCollected: false".
    std::string ToString() const;

    bool operator==(const DataLevel&) const = default;

private:
    int level = 1;
    ::LevelType levelType = ::LevelType::NormalLevel;
    int levelCountToBonus = -1;
    int bonusStepInterstitialIndex = -1;
    int bonusLevelIndex = 0;
    int displayLevel = 1;
    bool isKeyCollected = false;
};
