#include "services/TamberRemoteConfig.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/RemoteConfigService.h"

namespace {
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The remote value of `key` read whole as a number of type T; the default otherwise.
template <class T>
T ReadNumber(std::string_view key, T defaultValue) {
    if (!TamberRemoteConfig::InitSuccess) return defaultValue;
    const platform::RemoteConfigService* service = platform::RemoteConfigService::Current();
    if (!service) return defaultValue;
    const std::optional<std::string> value = service->GetValue(key);
    if (!value) return defaultValue;
    std::string_view text = Trim(*value);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return defaultValue;
    return parsed;
}
}  // namespace

float TamberRemoteConfig::GetFloatConfig(std::string_view key, float defaultValue) { return ReadNumber(key, defaultValue); }

int TamberRemoteConfig::GetIntConfig(std::string_view key, int defaultValue) { return ReadNumber(key, defaultValue); }

bool TamberRemoteConfig::GetBoolConfig(std::string_view key, bool defaultValue) {
    if (!InitSuccess) return defaultValue;
    const platform::RemoteConfigService* service = platform::RemoteConfigService::Current();
    const std::optional<std::string> value = service ? service->GetValue(key) : std::nullopt;
    if (!value) return defaultValue;
    const std::string_view text = Trim(*value);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return defaultValue;
}
