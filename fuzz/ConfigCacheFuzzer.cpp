// The remote configuration's caches: the fetch cache file and the local map stored under
// "CONFIG_CACHED". Any text either answers with values within the answer's limits (the same
// values it was written with), or does not answer; the local map is the stored object of texts
// or stays empty.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz/support/ScratchPrefs.h"
#include "platform/HttpRemoteConfigService.h"
#include "services/TamberRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Service = platform::HttpRemoteConfigService;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string url = "http://127.0.0.1:8080/config";
    const auto now = Service::Clock::time_point(std::chrono::seconds(1800000000));
    Service::Values values = {{"before", "kept"}};
    auto fetchedAt = Service::Clock::time_point(std::chrono::seconds(5));
    std::string error;
    if (Service::ParseCache(text, url, now, std::chrono::hours(6), values, fetchedAt, error)) {
        if (!error.empty() || values.size() > Service::kMaxKeys || fetchedAt > now || now - fetchedAt >= std::chrono::hours(6))
            std::abort();
        for (const auto& [key, value] : values)
            if (key.empty() || key.size() > Service::kMaxKeyLength || value.size() > Service::kMaxValueLength) std::abort();
        // What the service writes for these values reads back as them.
        const nlohmann::json written = {
            {"url", url},
            {"fetched_at", std::chrono::duration_cast<std::chrono::seconds>(fetchedAt.time_since_epoch()).count()},
            {"values", nlohmann::json(values)}};
        Service::Values again;
        auto againAt = fetchedAt;
        if (!Service::ParseCache(written.dump(), url, now, std::chrono::hours(6), again, againAt, error) || again != values)
            std::abort();
    } else if (values.size() != 1 || values.at("before") != "kept" || fetchedAt != Service::Clock::time_point(std::chrono::seconds(5))) {
        std::abort();
    }

    ScratchPrefs::Only("CONFIG_CACHED", text);
    TamberRemoteConfig::Reset();
    TamberRemoteConfig::RemoteConfigInit();
    for (const auto& [key, value] : TamberRemoteConfig::localConfig)
        if (TamberRemoteConfig::LocalStringConfig(key, "") != value) std::abort();
    TamberRemoteConfig::Reset();
    return 0;
}
