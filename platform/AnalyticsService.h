#pragma once
#include <memory>
#include <string_view>

namespace platform {

// The analytics SDK: named events with at most one parameter, and user properties.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) = 0;
    virtual void SetUserProperty(std::string_view key, std::string_view value) = 0;

    // The installed service, or null: nothing is sent until one is installed.
    static AnalyticsService* Current();
    static void Install(std::unique_ptr<AnalyticsService> service);
};

}  // namespace platform
