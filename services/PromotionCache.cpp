/*
 * Builds the paths of cached promotion pictures and videos, reads and writes them, and keeps the
 * two folders within a byte budget. A path is given only for a package name that passes
 * IsSafeName, which keeps a downloaded name inside the folders. Eviction goes by file modification
 * time, so calling Touch after a use decides what survives Prune and Trim. The version numbers
 * live apart, in the preferences, and stay there when a file is removed, so a stored version does
 * not prove that its file exists.
 */
#include "services/PromotionCache.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"

namespace {
constexpr std::string_view kVersionKeyPrefix = "TamberPromoVersion_";
constexpr std::size_t kMaxNameLength = 128;

bool SafeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}
}  // namespace

bool PromotionCache::IsSafeName(std::string_view name) {
    // Refusing a leading dot rules out "." and ".." as whole names; the length cap leaves room for
    // the id or ".mp4" added later.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    for (char c : name)
        if (!SafeChar(c)) return false;
    return true;
}

std::optional<std::filesystem::path> PromotionCache::ImagePath(const PromotionConfig& config) const {
    if (!IsSafeName(config.PackageName)) return std::nullopt;
    // Package "com.a.b" with id 7 gives "com.a.b7", so a new id means a new file and Prune drops
    // the old one.
    return ImageFolder() / (config.PackageName + std::to_string(config.Id));
}

std::optional<std::filesystem::path> PromotionCache::VideoPath(const PromotionConfig& config) const {
    if (!IsSafeName(config.PackageName)) return std::nullopt;
    return VideoFolder() / (config.PackageName + ".mp4");
}

int PromotionCache::CachedVersion(const std::string& packageName) {
    return engine::Prefs::GetInt(std::string(kVersionKeyPrefix) + packageName, 0);
}

void PromotionCache::SetCachedVersion(const std::string& packageName, int version) {
    engine::Prefs::SetInt(std::string(kVersionKeyPrefix) + packageName, version);
}

std::optional<std::vector<std::uint8_t>> PromotionCache::Read(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // Checked before the buffer is allocated, so an oversized file costs no memory. An empty file
    // passes and gives an empty vector, not nullopt.
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

bool PromotionCache::Write(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // Whole or not at all: a crash mid-write leaves the old file (or none).
    return engine::AtomicFile::Write(file, bytes, error);
}

void PromotionCache::Touch(const std::filesystem::path& file) {
    std::error_code ec;
    // A failure is ignored and leaves the file its old place in the eviction order.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
}

namespace {

struct CachedFile {
    std::filesystem::path path;
    std::filesystem::file_time_type used;
    std::uintmax_t bytes = 0;
};

// The plain files of `folder` (not below it: the cache makes no sub-folders).
void ListFiles(const std::filesystem::path& folder, std::vector<CachedFile>& out) {
    std::error_code ec;
    // A missing folder sets ec and the loop does not run, so a cache not yet written needs no
    // special case.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::error_code fileError;
        // A link could point anywhere: never followed, never counted, left alone.
        if (it->is_symlink(fileError) || !it->is_regular_file(fileError)) continue;
        CachedFile file{it->path(), it->last_write_time(fileError), it->file_size(fileError)};
        if (!fileError) out.push_back(std::move(file));
    }
}

void TrimFiles(std::vector<CachedFile> files, std::uintmax_t budget) {
    std::uintmax_t total = 0;
    for (const CachedFile& file : files) total += file.bytes;
    if (total <= budget) return;
    // Oldest use first. With a budget of 64 and files of 30, 20 and 25 in that order, the total of
    // 75 drops to 45 after the first removal and the loop stops.
    std::sort(files.begin(), files.end(), [](const CachedFile& a, const CachedFile& b) { return a.used < b.used; });
    for (const CachedFile& file : files) {
        if (total <= budget) break;
        std::error_code ec;
        // A file that cannot be removed stays in the total, so the next oldest is tried as well.
        if (std::filesystem::remove(file.path, ec)) total -= file.bytes;
    }
}

}  // namespace

void PromotionCache::Prune(const std::vector<PromotionConfig>& apps, std::uintmax_t budget) const {
    std::set<std::filesystem::path> wanted;
    for (const PromotionConfig& app : apps) {
        if (const auto image = ImagePath(app)) wanted.insert(*image);
        if (const auto video = VideoPath(app)) wanted.insert(*video);
    }
    std::vector<CachedFile> files;
    ListFiles(ImageFolder(), files);
    ListFiles(VideoFolder(), files);
    // Listed paths start with the same folder as those in `wanted`, so they compare equal
    // directly. Only the kept files go on to the size bound.
    std::erase_if(files, [&wanted](const CachedFile& file) {
        if (wanted.count(file.path)) return false;
        std::error_code ec;
        std::filesystem::remove(file.path, ec);
        return true;
    });
    TrimFiles(std::move(files), budget);
}

void PromotionCache::Trim(std::uintmax_t budget) const {
    std::vector<CachedFile> files;
    ListFiles(ImageFolder(), files);
    ListFiles(VideoFolder(), files);
    TrimFiles(std::move(files), budget);
}
