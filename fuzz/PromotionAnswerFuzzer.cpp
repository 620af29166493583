// The cross-promotion answer: any text gives an answer or a reason, and no app of an answer
// has a package name that could leave the cache folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "services/AppPromotion.h"
#include "services/PromotionCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<std::string> dropped;
    const std::optional<AppPromotion> answer = AppPromotion::Parse(text, &error, &dropped);
    if (!answer) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (answer->App.size() > AppPromotion::kMaxApps) std::abort();
    const PromotionCache cache("/cache");
    for (const PromotionConfig& app : answer->App) {
        if (!PromotionCache::IsSafeName(app.PackageName)) std::abort();
        const auto image = cache.ImagePath(app);
        const auto video = cache.VideoPath(app);
        if (!image || !video || image->parent_path() != cache.ImageFolder() || video->parent_path() != cache.VideoFolder())
            std::abort();
    }
    return 0;
}
