#pragma once
#include <string_view>

// Tuning values the studio can change remotely. Every read names a key and a default and
// answers the default whenever the service is not up, does not know the key or the value
// does not parse, so the game always works offline with its built-in values.
class TamberRemoteConfig {
public:
    // True when the analytics and configuration services had started at initialisation; all
    // remote reads answer their default while it is false.
    inline static bool InitSuccess = false;

    // The value's text parsed as a decimal number (surrounding blanks allowed).
    static float GetFloatConfig(std::string_view key, float defaultValue);
    // The value's text as a whole decimal number ("12.5" is not one).
    static int GetIntConfig(std::string_view key, int defaultValue);
    // "true" or "1", "false" or "0".
    static bool GetBoolConfig(std::string_view key, bool defaultValue);
};
