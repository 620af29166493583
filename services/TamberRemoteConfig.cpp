/*
 * Answers tuning values from two separate sources: the remote configuration service and a local
 * map of texts. RemoteConfigInit comes first, once the game services have started, because it
 * turns on the remote reads. FetchData then leads to FetchComplete, which activates the new
 * values, checks them against kRanges and emits the result. The getters look the text up and parse
 * it on each call, so an activated value shows at the next read. The state is static and shared by
 * all callers.
 */
#include "services/TamberRemoteConfig.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/content/JsonReader.h"
#include "engine/core/FromChars.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "framework/DateTimeText.h"
#include "framework/GameEvents.h"
#include "services/GameService.h"

namespace {

using ConfigService = platform::RemoteConfigService;

// The result points into `text` and copies nothing, so the original must outlive it.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// `text` read whole as a number of type T (blanks around and a leading '+' allowed).
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T parsed{};
    const auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be used up: "12.5" as an int stops at the dot and gives nullopt, as do
    // an empty text and a number too large for T. " 12 " and "+12" both give 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return parsed;
}

// The activated remote value of a known key, while the services are up.
std::optional<std::string> RemoteValue(std::string_view key) {
    if (!TamberRemoteConfig::InitSuccess) return std::nullopt;
    const ConfigService* service = ConfigService::Current();
    return service ? service->GetValue(key) : std::nullopt;
}

// The view points into localConfig, so use it before the map changes. The map's std::less<> allows
// the lookup without building a string.
std::optional<std::string_view> LocalValue(std::string_view key) {
    const auto it = TamberRemoteConfig::localConfig.find(key);
    if (it == TamberRemoteConfig::localConfig.end()) return std::nullopt;
    return it->second;
}

template <class T>
T RemoteNumber(std::string_view key, T defaultValue) {
    const std::optional<std::string> value = RemoteValue(key);
    return value ? ParseNumber<T>(*value).value_or(defaultValue) : defaultValue;
}

template <class T>
T LocalNumber(std::string_view key, T defaultValue) {
    const std::optional<std::string_view> value = LocalValue(key);
    return value ? ParseNumber<T>(*value).value_or(defaultValue) : defaultValue;
}

std::string FormatNumber(float value) {
    // to_string gives six decimals: 3600 becomes "3600.000000", then "3600." and then "3600". The
    // dot stops the erase, so the zeros of the whole part stay.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The activated values refused by their ranges, "; " between them; empty when none is.
std::string RefusedValues() {
    std::string refused;
    for (const TamberRemoteConfig::ValueRange& range : TamberRemoteConfig::kRanges) {
        const std::optional<std::string> value = RemoteValue(range.key);
        const std::optional<std::string> fault = value ? TamberRemoteConfig::RangeFault(range.key, *value) : std::nullopt;
        if (!fault) continue;
        if (!refused.empty()) refused += "; ";
        refused += *fault;
    }
    return refused;
}

const char* StatusName(ConfigService::FetchStatus status) {
    switch (status) {
        case ConfigService::FetchStatus::Success: return "success";
        case ConfigService::FetchStatus::Failure: return "failure";
        case ConfigService::FetchStatus::Pending: return "pending";
    }
    return "failure";
}

}  // namespace

void TamberRemoteConfig::RemoteConfigInit() {
    if (isInit) return;
    // Set even when the services are not up yet, so a call made too early leaves InitSuccess false
    // until Reset permits another.
    isInit = true;
    if (const GameService* services = GameService::Instance(); services && services->ServicesInitialized)
        InitSuccess = true;
    const std::string cached = engine::Prefs::IsOpen() ? engine::Prefs::GetString("CONFIG_CACHED") : std::string();
    if (cached.empty()) return;
    try {
        nlohmann::json json;
        std::string error;
        // Turned into an exception so that a syntax error and a wrong type, such as {"a": 1}, end
        // in the one catch below.
        if (!engine::JsonReader::Parse(cached, json, error)) throw std::runtime_error(error);
        // A failed conversion throws before the assignment, so localConfig stays as it was.
        localConfig = json.get<std::map<std::string, std::string, std::less<>>>();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("TamberRemoteConfig: CONFIG_CACHED does not read as an object of texts: ") +
                           e.what());
    }
}

void TamberRemoteConfig::FetchData() {
    DebugLog("Fetching data...");
    ConfigService* service = ConfigService::Current();
    // With no service the end is reported at once, before FetchData returns, so the flag and the
    // event come on this path too.
    if (!service) {
        FetchComplete(TaskState::Faulted);
        return;
    }
    service->FetchAsync(kCacheExpiry, [](TaskState task) { FetchComplete(task); });
}

void TamberRemoteConfig::FetchComplete(TaskState task) {
    // Says that the fetch has ended, not that it brought values: it is set for failure and
    // cancellation as well.
    if (GameService* services = GameService::Instance()) services->IsLoadRemoteConfigSucces = true;
    switch (task) {
        case TaskState::Canceled: DebugLog("Fetch canceled."); break;
        case TaskState::Faulted: DebugLog("Fetch encountered an error."); break;
        case TaskState::Completed: DebugLog("Fetch completed successfully!"); break;
    }
    ConfigService* service = ConfigService::Current();
    const ConfigService::FetchInfo info = service ? service->Info() : ConfigService::FetchInfo{};
    // The service's own status decides what happens; `task` is only logged. Without a service,
    // `info` holds the defaults of FetchInfo.
    switch (info.lastFetchStatus) {
        case ConfigService::FetchStatus::Pending:
            DebugLog("Latest Fetch call still pending.");
            break;
        case ConfigService::FetchStatus::Failure:
            if (info.lastFailureReason == ConfigService::FailureReason::Throttled)
                DebugLog("Fetch throttled until " + DateTimeText::Format(info.throttledEndTime));
            else if (info.lastFailureReason == ConfigService::FailureReason::Error)
                DebugLog("Fetch failed for unknown reason");
            break;
        case ConfigService::FetchStatus::Success:
            if (service) service->ActivateFetched();
            DebugLog("Remote data loaded and ready (last fetch time " + DateTimeText::Format(info.fetchTime) + ").");
            break;
    }
    // Done after the switch, so that freshly activated values are the ones checked.
    const std::string refused = RefusedValues();
    if (!refused.empty()) engine::Log::Warning("TamberRemoteConfig: refused, built-in value kept: " + refused);
    GameEvents::Emit("remote_config", {{"status", StatusName(info.lastFetchStatus)},
                                       {"keys", static_cast<int>(service ? service->KeyCount() : 0)},
                                       {"cached", info.fromCache},
                                       {"error", std::string_view(info.error)},
                                       {"refused", std::string_view(refused)}});
}

std::string TamberRemoteConfig::GetStringConfig(std::string_view key, std::string_view defaultValue) {
    // An empty remote text counts as a value and is returned as it stands; the default is for a
    // missing one.
    return RemoteValue(key).value_or(std::string(defaultValue));
}

bool TamberRemoteConfig::GetBoolConfig(std::string_view key, bool defaultValue) {
    const std::optional<std::string> value = RemoteValue(key);
    if (!value) return defaultValue;
    const std::string_view text = Trim(*value);
    // The match is exact and lower-case: "True" or "yes" gives the default.
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return defaultValue;
}

float TamberRemoteConfig::GetFloatConfig(std::string_view key, float defaultValue) {
    const std::optional<std::string> value = RemoteValue(key);
    // The range is checked here because RemoteNumber knows none. For "config_time_show_ads", "5"
    // gives the default and "30" gives 30; a key without a range goes straight on.
    if (value && RangeFault(key, *value)) return defaultValue;
    return RemoteNumber(key, defaultValue);
}

std::optional<std::string> TamberRemoteConfig::RangeFault(std::string_view key, std::string_view value) {
    for (const ValueRange& range : kRanges) {
        if (range.key != key) continue;
        // Text that is no number counts as a fault too, so it gets reported. The bounds themselves
        // are allowed: 10 and 3600 pass.
        const std::optional<float> number = ParseNumber<float>(value);
        // from_chars reads "nan" and "inf" as numbers; neither is an interval.
        if (number && std::isfinite(*number) && *number >= range.low && *number <= range.high) return std::nullopt;
        // Appended to a named string: GCC 12 misreads a chain of temporaries as an overrun.
        std::string fault(key);
        fault += " = \"";
        fault += value;
        fault += "\" is not a finite number of ";
        fault += range.unit;
        fault += " from " + FormatNumber(range.low);
        fault += " to " + FormatNumber(range.high);
        return fault;
    }
    return std::nullopt;
}

// kRanges is not consulted here; a number that needs a range is read through GetFloatConfig.
int TamberRemoteConfig::GetIntConfig(std::string_view key, int defaultValue) { return RemoteNumber(key, defaultValue); }

std::string TamberRemoteConfig::LocalStringConfig(std::string_view key, std::string_view defaultValue) {
    return std::string(LocalValue(key).value_or(defaultValue));
}

int TamberRemoteConfig::LocalIntConfig(std::string_view key, int defaultVal) { return LocalNumber(key, defaultVal); }

float TamberRemoteConfig::LocalFloatConfig(std::string_view key, float defaultVal) {
    return LocalNumber(key, defaultVal);
}

bool TamberRemoteConfig::LocalBoolConfig(std::string_view key, bool defaultVal) {
    const std::optional<std::string_view> value = LocalValue(key);
    // Only whole numbers count here: the text "true", which GetBoolConfig accepts, gives the
    // default, and "2" gives false.
    const std::optional<int> number = value ? ParseNumber<int>(*value) : std::nullopt;
    return number ? *number == 1 : defaultVal;
}

void TamberRemoteConfig::OnLoadConfig(const std::map<std::string, std::string, std::less<>>* Data) {
    if (!Data) return;
    DebugLog(nlohmann::json(*Data).dump());
    // Replaces the whole map: keys missing from Data are gone afterwards. CONFIG_CACHED is not
    // written here.
    localConfig = *Data;
}

void TamberRemoteConfig::DebugLog(std::string_view text) { engine::Log::Debug("TamberRemoteConfig: " + std::string(text)); }

void TamberRemoteConfig::Reset() {
    // Clearing isInit lets RemoteConfigInit run again, which reads the local map from the
    // preferences anew.
    isInit = false;
    InitSuccess = false;
    localConfig.clear();
}
