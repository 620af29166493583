#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The remote configuration service: the activated values by key, as text.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    // The activated value of a known key; nullopt for a key the service does not know.
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;

    // The installed service, or null (every read then answers its default).
    static RemoteConfigService* Current();
    static void Install(std::unique_ptr<RemoteConfigService> service);
};

}  // namespace platform
