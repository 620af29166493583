/*
 * Turns each event, property and setting into one string and appends it to a list the test owns,
 * so a test can compare both what was sent and in what order. The dependency check itself is not
 * written down. The Check given at construction decides its outcome, and so whether the caller
 * gets an answer, none, or an exception.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/AnalyticsService.h"

namespace services_test {

// Analytics that writes down what reaches it ("name", "name(param=value)", "key:value") and
// answers the dependency check as told.
class RecordingAnalytics final : public platform::AnalyticsService {
public:
    enum class Check { Available, Unavailable, Never, Throws };

    RecordingAnalytics(std::vector<std::string>& sent, Check check = Check::Available) : sent_(sent), check_(check) {}

    void LogEvent(std::string_view name) override { sent_.emplace_back(name); }
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override {
        sent_.push_back(std::string(name) + "(" + std::string(parameter) + "=" + std::string(value) + ")");
    }
    void SetUserProperty(std::string_view key, std::string_view value) override {
        sent_.push_back(std::string(key) + ":" + std::string(value));
    }
    // `done` runs inside this call, before it returns; Never drops it unanswered.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        switch (check_) {
            case Check::Available: done(DependencyStatus::Available); break;
            case Check::Unavailable: done(DependencyStatus::Unavailable); break;
            case Check::Never: break;
            case Check::Throws: throw std::runtime_error("no platform services");
        }
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override { sent_.push_back(enabled ? "collection:on" : "collection:off"); }
    // Counted in seconds: 30 minutes are recorded as session_timeout:1800.
    void SetSessionTimeoutDuration(std::chrono::seconds timeout) override {
        sent_.push_back("session_timeout:" + std::to_string(timeout.count()));
    }

private:
    // A reference, so the list has to outlive this object.
    std::vector<std::string>& sent_;
    Check check_;
};

}  // namespace services_test
