// A remote configuration answer: any bytes give a map of values within the limits or a reason
// with nothing changed, and an accepted map written back as JSON texts reads as the same map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/HttpRemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Service = platform::HttpRemoteConfigService;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Service::Values values = {{"before", "kept"}};
    std::string error;
    if (!Service::ParseValues(text, values, error)) {
        if (error.empty() || values.size() != 1 || values.at("before") != "kept") std::abort();
        return 0;
    }
    if (values.size() > Service::kMaxKeys) std::abort();
    for (const auto& [key, value] : values)
        if (key.empty() || key.size() > Service::kMaxKeyLength || value.size() > Service::kMaxValueLength) std::abort();
    Service::Values again;
    if (!Service::ParseValues(nlohmann::json(values).dump(), again, error) || again != values) std::abort();
    return 0;
}
