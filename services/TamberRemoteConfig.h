#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RemoteConfigService.h"

// Tuning values the studio can change remotely. Every read names a key and a default and
// answers the default whenever the service is not up, does not know the key or the value
// does not parse, so the game always works offline with its built-in values. Beside it, a
// local map of texts ("CONFIG_CACHED" in the preferences) with readers of its own.
class TamberRemoteConfig {
public:
    using TaskState = platform::RemoteConfigService::TaskState;
    // Values fetched less than this long ago are reused instead of asking the server.
    static constexpr std::chrono::hours kCacheExpiry{6};

    // Set by the first RemoteConfigInit; later calls do nothing.
    inline static bool isInit = false;
    // True when the analytics and configuration services had started at initialisation; all
    // remote reads answer their default while it is false.
    inline static bool InitSuccess = false;
    inline static std::map<std::string, std::string, std::less<>> localConfig;

    // Once: takes the services' state from the service starter and reads the local map from
    // "CONFIG_CACHED" (a JSON object of texts; a broken one is reported and ignored).
    static void RemoteConfigInit();
    // Asks the service for fresh values; FetchComplete follows.
    static void FetchData();
    // The fetch ended: activates fetched values, says how it went in the debug log and in the
    // "remote_config" game event.
    static void FetchComplete(TaskState task);

    static std::string GetStringConfig(std::string_view key, std::string_view defaultValue);
    // "true" or "1", "false" or "0".
    static bool GetBoolConfig(std::string_view key, bool defaultValue);
    // The value's text parsed as a decimal number (surrounding blanks allowed).
    static float GetFloatConfig(std::string_view key, float defaultValue);
    // The value's text as a whole decimal number ("12.5" is not one).
    static int GetIntConfig(std::string_view key, int defaultValue);

    static std::string LocalStringConfig(std::string_view key, std::string_view defaultValue);
    static int LocalIntConfig(std::string_view key, int defaultVal);
    static float LocalFloatConfig(std::string_view key, float defaultVal);
    // True when the text reads as the whole number 1, false for any other whole number.
    static bool LocalBoolConfig(std::string_view key, bool defaultVal);
    // Replaces the local map (null: nothing changes).
    static void OnLoadConfig(const std::map<std::string, std::string, std::less<>>* Data);

    static void DebugLog(std::string_view text);

    // Remote numbers the game cannot live with outside a range: the in-race ad interval of
    // 0.0001 s shows ads back to back, one of nan or 1e38 never. A value outside is refused
    // (GetFloatConfig answers the default) and named in the "remote_config" event.
    struct ValueRange {
        std::string_view key;
        float low;
        float high;
        std::string_view unit;
    };
    static constexpr ValueRange kRanges[] = {{"config_time_show_ads", 10.0f, 3600.0f, "seconds"}};
    // Why the remote text `value` of `key` is refused; nullopt when it is in range or `key`
    // has no range.
    static std::optional<std::string> RangeFault(std::string_view key, std::string_view value);

    // Back to the state at start-up (a new run in the same process, tests).
    static void Reset();
};
