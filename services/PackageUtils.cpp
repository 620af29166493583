/*
 * Looks for a package id in the saved list by splitting it at commas, spaces, tabs and line breaks
 * and comparing whole, case-sensitive pieces.
 */
#include "services/PackageUtils.h"

#include "engine/storage/Prefs.h"

bool PackageUtils::CheckInstalled(std::string_view package) {
    if (package.empty()) return false;
    const std::string installed = engine::Prefs::GetString("InstalledPackages");
    std::string_view rest(installed);
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of(", \t\n");
        if (rest.substr(0, end) == package) return true;
        if (end == std::string_view::npos) break;
        // Steps past one separator, so "a, b" yields "a", an empty piece and "b"; the empty one
        // cannot match because empty names were refused above.
        rest.remove_prefix(end + 1);
    }
    return false;
}
