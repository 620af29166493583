#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "platform/AnalyticsService.h"

namespace platform {

// The analytics we ship: every event and user property is appended to a local log of JSON
// lines (one object a line: time, session, event and parameters, or property and value) and,
// when a collector address is set, posted to it in batches of those lines. Writing a line is
// all an event costs the frame; posts run on the HTTP client, one at a time, and a batch that
// fails is kept (up to kMaxQueued lines) for the next try. Nothing is recorded until
// collection is enabled.
class LocalAnalyticsService final : public AnalyticsService {
public:
    using Clock = std::chrono::system_clock;
    static constexpr std::size_t kBatchLines = 20;
    static constexpr std::chrono::seconds kBatchAge{30};    // or the oldest waiting line is this old
    static constexpr std::chrono::seconds kRetryAfter{60};  // after a failed post
    static constexpr std::size_t kMaxQueued = 1000;         // older lines stay in the local log only
    static constexpr std::chrono::minutes kDefaultSessionTimeout{30};

    // `client` null or `collectorUrl` empty: the local log only.
    LocalAnalyticsService(std::filesystem::path logFile, engine::HttpClient* client, std::string collectorUrl,
                          std::function<Clock::time_point()> now = Clock::now);
    ~LocalAnalyticsService() override;

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override;
    void SetUserProperty(std::string_view key, std::string_view value) override;
    // Available when the log file can be opened for appending.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void SetSessionTimeoutDuration(std::chrono::seconds timeout) override { sessionTimeout_ = timeout; }

    // Lines written but not yet accepted by the collector.
    std::size_t queued() const { return queue_.size(); }
    // Posts what waits now, whatever its size or age (when no post is under way).
    void Flush();
    // At exit: posts what waits and moves the client on until the post ends or `budget` runs
    // out, so the last small batch of a run reaches the collector too. Not for a frame.
    void Drain(std::chrono::milliseconds budget);

private:
    // Writes one line (time and session added) and queues it for the collector.
    void Record(std::string fields);
    void MaybePost(Clock::time_point now);

    std::filesystem::path logFile_;
    std::ofstream log_;
    engine::HttpClient* client_;
    std::string collectorUrl_;
    std::function<Clock::time_point()> now_;
    bool enabled_ = false;
    std::chrono::seconds sessionTimeout_ = kDefaultSessionTimeout;
    long long session_ = 0;  // the session's start, in seconds since 1970
    Clock::time_point lastActivity_{};
    std::vector<std::string> queue_;
    Clock::time_point oldestQueued_{};
    Clock::time_point retryAt_{};
    std::size_t posting_ = 0;  // lines of the post under way
    engine::HttpClient::RequestId request_ = 0;
};

}  // namespace platform
