/*
 * Writes analytics events as JSON lines to a local file and, given a client and an address, posts
 * them in batches. LogEvent and SetUserProperty build an object that Record stamps with time and
 * session, logs and queues; MaybePost then decides whether Flush sends the queue.
 * CheckAndFixDependencies opens the log, so until it has succeeded and collection is enabled,
 * Record drops what it is given. Answers arrive through the client's Poll.
 */
#include "platform/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <thread>

#include "engine/core/Log.h"

namespace platform {

namespace {

using Json = nlohmann::json;

long long SecondsSince1970(LocalAnalyticsService::Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// "2026-12-23T17:45:03Z"
std::string UtcText(LocalAnalyticsService::Clock::time_point t) {
    // gmtime_r fills our own struct, unlike gmtime with its shared buffer.
    const std::time_t seconds = static_cast<std::time_t>(SecondsSince1970(t));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// One line of JSON; bytes of the game's texts that are not UTF-8 are replaced, so the line stays JSON.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path logFile, engine::HttpClient* client,
                                             std::string collectorUrl, std::function<Clock::time_point()> now)
    : logFile_(std::move(logFile)), client_(client), collectorUrl_(std::move(collectorUrl)), now_(std::move(now)) {}

LocalAnalyticsService::~LocalAnalyticsService() {
    // The post's callback uses this, so it must not run after destruction.
    if (client_ && request_) client_->Cancel(request_);
}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // A repeated check keeps the open file, and a failed one tries again.
    if (!log_.is_open()) log_.open(logFile_, std::ios::binary | std::ios::app);
    const DependencyStatus status = log_.is_open() ? DependencyStatus::Available : DependencyStatus::Unavailable;
    if (status == DependencyStatus::Unavailable)
        engine::Log::Error("analytics: cannot append to " + logFile_.string());
    if (!done) return;
    // Answered from the next frame, as an SDK's check would be.
    if (client_) client_->Defer([done = std::move(done), status] { done(status); });
    else done(status);
}

void LocalAnalyticsService::LogEvent(std::string_view name) { Record(Dump({{"event", name}})); }

void LocalAnalyticsService::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    Record(Dump({{"event", name}, {"params", {{std::string(parameter), value}}}}));
}

void LocalAnalyticsService::SetUserProperty(std::string_view key, std::string_view value) {
    Record(Dump({{"property", key}, {"value", value}}));
}

void LocalAnalyticsService::Record(std::string fields) {
    if (!enabled_ || !log_.is_open()) return;
    const Clock::time_point now = now_();
    const auto line = [&](std::string_view body) {
        // body is a JSON object: time and session go in front of its members.
        std::string out = "{\"time\":\"" + UtcText(now) + "\",\"session\":" + std::to_string(session_);
        // Drops the body's opening brace and keeps its closing one: {"event":"x"} becomes
        // {"time":"...","session":...,"event":"x"}. An empty object, two characters long, only
        // needs closing.
        if (body.size() > 2) out += "," + std::string(body.substr(1));
        else out += "}";
        log_ << out << '\n';
        if (queue_.empty()) oldestQueued_ = now;
        if (!collectorUrl_.empty() && client_) {
            // Full: the oldest line not being posted makes room (all lines stay in the local log).
            if (queue_.size() >= kMaxQueued && posting_ < queue_.size())
                queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(posting_));
            if (queue_.size() < kMaxQueued) queue_.push_back(std::move(out));
        }
    };
    // A session ends only after more than the timeout: with 30 minutes, an event exactly 30
    // minutes after the last continues it. A clock set back also starts a new one.
    if (session_ == 0 || now - lastActivity_ > sessionTimeout_ || now < lastActivity_) {
        // Set before line runs, so session_start already carries the new session's number.
        session_ = SecondsSince1970(now);
        line("{\"event\":\"session_start\"}");
    }
    lastActivity_ = now;
    line(fields);
    // Pushed out of the stream's buffer at each record, so a later crash of the game does not lose
    // it.
    log_.flush();
    MaybePost(now);
}

void LocalAnalyticsService::MaybePost(Clock::time_point now) {
    if (request_ || queue_.empty() || now < retryAt_) return;
    // Waits until there are 20 lines or the batch is 30 seconds old. Record is the only caller, so
    // age is noticed when something is next recorded.
    if (queue_.size() < kBatchLines && now - oldestQueued_ < kBatchAge) return;
    Flush();
}

void LocalAnalyticsService::Drain(std::chrono::milliseconds budget) {
    if (!client_) return;
    const auto deadline = std::chrono::steady_clock::now() + budget;
    // Does nothing when a post is already under way; the loop then waits for that one.
    Flush();
    while (request_ && std::chrono::steady_clock::now() < deadline) {
        // Polling is what runs the post's callback, which clears request_ and ends the loop.
        client_->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void LocalAnalyticsService::Flush() {
    if (request_ || queue_.empty() || !client_ || collectorUrl_.empty()) return;
    engine::HttpClient::Request request;
    request.url = collectorUrl_;
    request.post = true;
    request.contentType = "application/x-ndjson";
    // Fixes how many lines this post covers. If 20 are sent and 3 more arrive meanwhile, success
    // erases the first 20 and leaves the 3.
    posting_ = queue_.size();
    for (const std::string& line : queue_) request.body += line + "\n";
    request.maxBytes = 4096;  // the collector's answer matters only by its status
    request_ = client_->Send(std::move(request), [this](const engine::HttpClient::Response& r) {
        request_ = 0;
        if (r.outcome == engine::HttpClient::Outcome::Ok) {
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(posting_));
            // The age of lines that arrived during the post is counted from now.
            oldestQueued_ = now_();
        } else {
            // Holds back MaybePost only; a direct Flush or Drain does not wait for it.
            retryAt_ = now_() + kRetryAfter;
            engine::Log::Warning("analytics: posting " + std::to_string(posting_) + " events to " + collectorUrl_ +
                                 " failed (" + r.error + "); they wait for the next try");
        }
        posting_ = 0;
    });
}

}  // namespace platform
