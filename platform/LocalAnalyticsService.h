#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "platform/AnalyticsService.h"

namespace platform {

// The analytics we ship: every event and user property is appended to a local log of JSON
// lines (one object a line: time, session, event and parameters, or property and value) and,
// when a collector address is set, posted to it in batches of those lines. The log is the
// queue: a position file beside it ("<log>.sent") holds how far the collector has taken it, so
// lines written while the collector was away go at a later run, in order, and a line the
// collector accepted is not posted again. Writing a line is all an event costs the frame; posts
// run on the HTTP client, one at a time, and a failed one is tried again after kRetryAfter.
// What waits unsent is bounded: beyond kMaxUnsentBytes the oldest lines are given up (they stay
// in the log), and how many is said once in an "analytics_dropped" line and to the listener.
// Nothing is recorded until collection is enabled.
class LocalAnalyticsService final : public AnalyticsService {
public:
    using Clock = std::chrono::system_clock;
    static constexpr std::size_t kBatchLines = 20;
    static constexpr std::chrono::seconds kBatchAge{30};    // or the oldest waiting line is this old
    static constexpr std::chrono::seconds kRetryAfter{60};  // after a failed post
    static constexpr std::uintmax_t kMaxUnsentBytes = 1u << 20;  // about ten thousand lines
    static constexpr std::size_t kMaxPostBytes = 64 * 1024;      // one post carries at most this
    static constexpr std::chrono::minutes kDefaultSessionTimeout{30};

    // `client` null or `collectorUrl` empty: the local log only.
    LocalAnalyticsService(std::filesystem::path logFile, engine::HttpClient* client, std::string collectorUrl,
                          std::function<Clock::time_point()> now = Clock::now);
    ~LocalAnalyticsService() override;

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override;
    void SetUserProperty(std::string_view key, std::string_view value) override;
    // Available when the log file can be opened for appending. Reads how far the collector got.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    // Enabling also posts what earlier runs left unsent.
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetSessionTimeoutDuration(std::chrono::seconds timeout) override { sessionTimeout_ = timeout; }
    // Hears how many unsent lines were given up, when it happens (the game's event stream).
    void SetDroppedListener(std::function<void(std::size_t)> listener) { onDropped_ = std::move(listener); }

    // Lines in the log the collector has not accepted yet (with a collector; else 0).
    std::size_t queued() const { return collecting() ? unsentLines_ : 0; }
    // Posts what waits now, whatever its size or age (when no post is under way).
    void Flush();
    // At exit: posts what waits and moves the client on until the post ends or `budget` runs
    // out. Nothing is lost when it runs out: the next run sends it. Not for a frame.
    void Drain(std::chrono::milliseconds budget);
    // A page being hidden or closed (the web version): what waits goes in batches through
    // `beacon` (the browser's sendBeacon, which outlives the page), which answers whether it
    // took a batch; a batch refused waits for the next run.
    using Beacon = std::function<bool(const std::string& url, const std::string& body)>;
    void FlushByBeacon(const Beacon& beacon);

    // The position file beside `logFile`.
    static std::filesystem::path PositionFile(const std::filesystem::path& logFile);

private:
    bool collecting() const { return client_ && !collectorUrl_.empty(); }
    // Writes one line (time and session added).
    void Record(std::string fields);
    void Append(const std::string& line);
    void MaybePost(Clock::time_point now);
    // The next whole lines after the sent position, at most a post's worth, into `body`; false
    // when there are none (a line longer than a post is given up on the way).
    bool NextBatch(std::string& body);
    // Gives up the oldest unsent lines beyond kMaxUnsentBytes.
    void KeepUnsentBounded();
    void ReportDropped();
    void LoadPosition();
    void SavePosition() const;
    void OnPosted(const engine::HttpClient::Response& response);

    std::filesystem::path logFile_;
    std::ofstream log_;
    engine::HttpClient* client_;
    std::string collectorUrl_;
    std::function<Clock::time_point()> now_;
    std::function<void(std::size_t)> onDropped_;
    bool enabled_ = false;
    std::chrono::seconds sessionTimeout_ = kDefaultSessionTimeout;
    long long session_ = 0;  // the session's start, in seconds since 1970
    Clock::time_point lastActivity_{};
    std::uintmax_t logBytes_ = 0;  // the log's length
    std::uintmax_t sent_ = 0;      // bytes of the log the collector has accepted
    std::size_t unsentLines_ = 0;
    std::size_t dropped_ = 0;      // given up, not yet reported
    Clock::time_point oldestQueued_{};
    Clock::time_point retryAt_{};
    std::uintmax_t postingBytes_ = 0;  // of the post under way
    std::size_t postingLines_ = 0;
    engine::HttpClient::RequestId request_ = 0;
};

}  // namespace platform
