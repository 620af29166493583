#pragma once
#include <string>
#include <string_view>

// Which promoted apps are installed. A desktop has no package manager of phone apps: the
// installed packages are a setting, "InstalledPackages" in the saved data (package ids separated
// by commas or spaces).
class PackageUtils {
public:
    // Whether `package` is installed; false for an empty name.
    static bool CheckInstalled(std::string_view package);
};
