#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/PromotionConfig.h"

// The cross-promotion files under the data folder: pictures in "/AppPromotion/Image" (package
// name then id), videos in "/AppPromotion/Video" (package name + ".mp4"), and the version of
// each package's cached creative in the preferences. Names come from a downloaded answer, so
// every one is checked before it becomes part of a path: no file outside those folders is ever
// read, written or removed.
//
// The cache is bounded: at most kMaxCacheBytes of files, the least recently used going first
// (a file's time is its last use), and the files of apps the current answer no longer lists
// are removed, so changing names and versions cannot fill the disk.
class PromotionCache {
public:
    // Cached files longer than this are not read.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr std::uintmax_t kMaxCacheBytes = 64u << 20;

    // The cache under `dataFolder` (the preferences' folder in the game).
    explicit PromotionCache(std::filesystem::path dataFolder) : root_(std::move(dataFolder)) {}

    // Usable as (the start of) a file name in the cache: 1 to 128 letters, digits, '.', '_' or
    // '-', not starting with '.'. So no separator, no "..", no absolute path, no NUL.
    static bool IsSafeName(std::string_view name);

    std::filesystem::path ImageFolder() const { return root_ / "AppPromotion" / "Image"; }
    std::filesystem::path VideoFolder() const { return root_ / "AppPromotion" / "Video"; }
    // The creative's file; nullopt when the package name is not a safe name.
    std::optional<std::filesystem::path> ImagePath(const PromotionConfig& config) const;
    std::optional<std::filesystem::path> VideoPath(const PromotionConfig& config) const;

    // The version stored for a package ("TamberPromoVersion_" + name), 0 when none.
    static int CachedVersion(const std::string& packageName);
    static void SetCachedVersion(const std::string& packageName, int version);

    // The file's bytes, or nullopt (missing, unreadable, too long).
    static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& file);
    // Replaces the file with `bytes` (written beside it, then renamed over it), creating its
    // folder; false with *error on failure. Only paths from ImagePath/VideoPath are passed.
    static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string* error);

    // The file was used (shown): it is the last to go.
    static void Touch(const std::filesystem::path& file);
    // Removes every file of the cache folders that is no creative of an app in `apps` (other
    // apps, other ids, unfinished writes), then the least recently used files until the rest
    // holds at most `budget` bytes. Nothing outside the two folders is looked at.
    void Prune(const std::vector<PromotionConfig>& apps, std::uintmax_t budget = kMaxCacheBytes) const;
    // Only the size bound (after a write).
    void Trim(std::uintmax_t budget = kMaxCacheBytes) const;

private:
    std::filesystem::path root_;
};
