#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {

// The analytics SDK: named events with at most one parameter, and user properties.
class AnalyticsService {
public:
    // The result of the platform dependency check.
    enum class DependencyStatus { Available, Unavailable };

    virtual ~AnalyticsService() = default;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) = 0;
    virtual void SetUserProperty(std::string_view key, std::string_view value) = 0;

    // Checks (and where it can, fixes) what the service needs; `done` gets the result, later or
    // at once. This base needs nothing.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
        if (done) done(DependencyStatus::Available);
    }
    virtual void SetAnalyticsCollectionEnabled(bool enabled) { (void)enabled; }
    // Events further apart than this belong to different sessions.
    virtual void SetSessionTimeoutDuration(std::chrono::seconds timeout) { (void)timeout; }

    // The installed service, or null: nothing is sent until one is installed.
    static AnalyticsService* Current();
    static void Install(std::unique_ptr<AnalyticsService> service);
};

}  // namespace platform
