// The cross-promotion cache as the panel keeps it when an answer arrives (a download or the
// cached text): whatever the answer, only the cache folders' own files go, what stays belongs
// to an app of the answer and fits the budget, and nothing beside the folders (or behind a
// link in them) is touched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/support/ScratchFolder.h"
#include "services/AppPromotion.h"
#include "services/PromotionCache.h"

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, std::size_t bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder;
    folder.Clear();
    const PromotionCache cache(folder.path() / "data");
    Put(cache.ImageFolder() / "com.studio.kart7", 100);
    Put(cache.ImageFolder() / "com.studio.jump8", 100);
    Put(cache.VideoFolder() / "com.studio.kart.mp4", 200);
    Put(cache.VideoFolder() / "com.studio.clip.mp4", 200);
    Put(cache.VideoFolder() / "com.studio.clip.mp4.part", 50);
    Put(folder.path() / "data" / "AppPromotion" / "beside.txt", 10);
    Put(folder.path() / "outside.txt", 10);
    std::error_code ec;
    fs::create_symlink(folder.path() / "outside.txt", cache.ImageFolder() / "com.studio.link1", ec);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<AppPromotion> answer = AppPromotion::Parse(text, &error);
    constexpr std::uintmax_t kBudget = 300;
    if (answer) cache.Prune(answer->App, kBudget);
    else if (error.empty()) std::abort();

    if (!fs::exists(folder.path() / "outside.txt") || fs::file_size(folder.path() / "outside.txt") != 10 ||
        !fs::exists(folder.path() / "data" / "AppPromotion" / "beside.txt") ||
        !fs::is_symlink(cache.ImageFolder() / "com.studio.link1"))
        std::abort();
    if (!answer) return 0;
    std::uintmax_t total = 0;
    for (const fs::path& dir : {cache.ImageFolder(), cache.VideoFolder()}) {
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (entry.is_symlink()) continue;
            bool listed = false;
            for (const PromotionConfig& app : answer->App)
                listed = listed || cache.ImagePath(app) == entry.path() || cache.VideoPath(app) == entry.path();
            if (!listed) std::abort();
            total += entry.file_size();
        }
    }
    if (total > kBudget) std::abort();
    return 0;
}
