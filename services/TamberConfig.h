#pragma once
#include <string_view>

// The application's fixed settings. The store and attribution identifiers and the signing
// settings are build settings the game does not read at run time.
class TamberConfig {
public:
    static constexpr std::string_view VersionName = "1.0.4";
    // Reported as the "app_version" user property.
    static constexpr int versionCode = 20004;
    // The app's own store page, opened by the rating popup.
    static constexpr std::string_view OPEN_LINK_RATE = "market://details?id=com.iconrush.game";
};
