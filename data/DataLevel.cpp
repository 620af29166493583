/*
 * Converts the level-progress record to JSON text and back, and to a readable line for logs.
 * ToJson and FromJson must use the same member names, since the text of one is the input of the
 * other; a new field has to be added to both, and to ToString if logs should show it.
 */
#include "data/DataLevel.h"

#include <nlohmann/json.hpp>

#include "engine/content/FieldDocument.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

std::string DataLevel::ToJson() const {
    // The ordered JSON type keeps the order of the assignments below. The library's default type
    // would sort the names, putting bonusLevelIndex first.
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
    // Members left out keep their defaults; members of a newer game are let through.
    engine::FieldDocument document("DataLevel", text, {.keepUnknown = true});
    // Reading fills a local record, so a failure halfway never hands a partly filled one to the
    // caller.
    DataLevel record;
    if (document.Read([&](const engine::FieldReader& r) {
            READ_FIELDS(r, record, level, levelType, levelCountToBonus, bonusStepInterstitialIndex, bonusLevelIndex,
                        displayLevel, isKeyCollected);
        }))
        return record;
    // The caller may pass null to ignore the reason. An error that belongs to no single member has
    // an empty field name and is given without the "field: " prefix.
    if (error) {
        const engine::ContentError& why = document.error();
        *error = why.field.empty() ? why.message : why.field + ": " + why.message;
    }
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
