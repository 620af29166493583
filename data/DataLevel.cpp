#include "data/DataLevel.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Reads member `name` into `out` when present; false, with the reason, when it is not a
// 32-bit integer.
bool ReadInt(const Json& object, const char* name, int& out, std::string& error) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_number_integer()) {
        error = std::string("member \"") + name + "\" is not an integer";
        return false;
    }
    constexpr std::int64_t kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    const bool inRange = it->is_number_unsigned() ? it->get<std::uint64_t>() <= std::uint64_t{kMax}
                                                  : it->get<std::int64_t>() >= kMin && it->get<std::int64_t>() <= kMax;
    if (!inRange) {
        error = std::string("member \"") + name + "\" is out of the 32-bit range";
        return false;
    }
    out = static_cast<int>(it->get<std::int64_t>());
    return true;
}

}  // namespace

std::string DataLevel::ToJson() const {
    Json json;
    json["level"] = level;
    json["levelType"] = static_cast<int>(levelType);
    json["levelCountToBonus"] = levelCountToBonus;
    json["bonusStepInterstitialIndex"] = bonusStepInterstitialIndex;
    json["bonusLevelIndex"] = bonusLevelIndex;
    json["displayLevel"] = displayLevel;
    json["isKeyCollected"] = isKeyCollected;
    return json.dump();
}

std::optional<DataLevel> DataLevel::FromJson(std::string_view text, std::string* error) {
    std::string reason;
    const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        reason = "not valid JSON";
    } else if (!json.is_object()) {
        reason = "not a JSON object";
    } else {
        DataLevel record;
        int type = static_cast<int>(record.levelType);
        bool ok = ReadInt(json, "level", record.level, reason) && ReadInt(json, "levelType", type, reason) &&
                  ReadInt(json, "levelCountToBonus", record.levelCountToBonus, reason) &&
                  ReadInt(json, "bonusStepInterstitialIndex", record.bonusStepInterstitialIndex, reason) &&
                  ReadInt(json, "bonusLevelIndex", record.bonusLevelIndex, reason) &&
                  ReadInt(json, "displayLevel", record.displayLevel, reason);
        if (ok && !IsDefined(static_cast<::LevelType>(type))) {
            reason = "member \"levelType\" is not a level kind (" + std::to_string(type) + ")";
            ok = false;
        }
        if (ok) {
            if (const auto it = json.find("isKeyCollected"); it != json.end()) {
                if (it->is_boolean()) {
                    record.isKeyCollected = it->get<bool>();
                } else {
                    reason = "member \"isKeyCollected\" is not a boolean";
                    ok = false;
                }
            }
        }
        if (ok) {
            record.levelType = static_cast<::LevelType>(type);
            return record;
        }
    }
    if (error) *error = reason;
    return std::nullopt;
}

std::string DataLevel::ToString() const {
    // A kind set from outside the enumeration is written as its number rather than failing a log line.
    const std::string type =
        IsDefined(levelType) ? std::string(::ToString(levelType)) : std::to_string(static_cast<int>(levelType));
    return "level: " + std::to_string(level) + ", levelType: " + type +
           ", levelCountToBonus: " + std::to_string(levelCountToBonus) +
           ", bonusStepInterstitialIndex: " + std::to_string(bonusStepInterstitialIndex) +
           ", bonusLevelIndex: " + std::to_string(bonusLevelIndex) + ", displayLevel: " + std::to_string(displayLevel) +
           ", isKeyCollected: " + (isKeyCollected ? "true" : "false");
}
