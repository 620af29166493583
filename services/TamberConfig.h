#pragma once
#include <string>
#include <string_view>

// The application's own settings.
class TamberConfig {
public:
    static constexpr std::string_view VersionName = "1.0.4";
    static constexpr int versionCode = 20004;
    // The store page of the game's own package, opened by the rating popup.
    inline static std::string OPEN_LINK_RATE = "market://details?id=com.iconrush.game";
};
