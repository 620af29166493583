/*
 * Picks the content folder by testing candidates for a marker file: first the environment
 * variable, then folders beside the executable, then the built-in path. The first match is tidied
 * and returned. Rejected candidates are collected along the way, so the final error can list them.
 */
#include "engine/content/ContentLocator.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// The error_code overload keeps a path that cannot be examined from throwing; it just counts as
// not holding the marker.
bool Holds(const std::filesystem::path& folder, const std::string& marker) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_regular_file(folder / marker, ec);
}

std::filesystem::path Tidy(const std::filesystem::path& path) {
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(path, ec);
    // Without a resolvable path, "." and ".." are still folded by text alone.
    return ec ? path.lexically_normal() : canonical;
}

}  // namespace

std::filesystem::path ContentLocator::ExecutableDir() {
    std::error_code ec;
    // This link exists on Linux; where it cannot be read, the empty result makes Find skip the
    // folders beside the executable.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

bool ContentLocator::Find(const Search& search, std::filesystem::path& out, std::string& error) {
    if (!search.environmentVariable.empty()) {
        const char* value = std::getenv(search.environmentVariable.c_str());
        // A variable set to an empty string counts as unset.
        if (value && value[0] != '\0') {
            if (Holds(value, search.marker)) {
                out = Tidy(value);
                return true;
            }
            error = search.environmentVariable + "=" + value + " is not a content folder (no " + search.marker + ")";
            return false;
        }
    }
    std::string tried;
    const std::filesystem::path exeDir = ExecutableDir();
    if (!exeDir.empty())
        for (const auto& relative : search.besideExecutable) {
            const auto candidate = exeDir / relative;
            if (Holds(candidate, search.marker)) {
                out = Tidy(candidate);
                return true;
            }
            tried += (tried.empty() ? "" : ", ") + Tidy(candidate).string();
        }
    if (Holds(search.builtIn, search.marker)) {
        out = Tidy(search.builtIn);
        return true;
    }
    if (!search.builtIn.empty()) tried += (tried.empty() ? "" : ", ") + search.builtIn.string();
    error = "no content folder found (tried " + (tried.empty() ? std::string("nothing") : tried) + ")";
    if (!search.environmentVariable.empty()) error += "; set " + search.environmentVariable;
    return false;
}

}  // namespace engine
