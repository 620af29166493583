/*
 * Fetches a flat JSON object of settings over HTTP and turns each value into text, in two stages:
 * an answer first lands in fetched_, and readers see it after ActivateFetched copies it to
 * active_. FetchAsync queues its callback in waiting_, then fails, answers from the cache file or
 * sends a request, and Finish empties the queue with the outcome. Network answers and cached
 * values pass through the same ParseValues checks. info_ records the latest outcome and also
 * steers the next fetch, since a throttled failure holds requests back.
 */
#include "platform/HttpRemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "engine/content/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// The cast drops the fraction: 1700000000.9 s is stored as 1700000000, so a cached answer seems up
// to a second older than it is, not younger.
long long UnixSeconds(RemoteConfigService::Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

// The client is borrowed, not owned, and must outlive this object because the destructor may still
// call it.
HttpRemoteConfigService::HttpRemoteConfigService(engine::HttpClient* client, std::string url,
                                                 std::filesystem::path cacheFile,
                                                 std::function<Clock::time_point()> now)
    : client_(client), url_(std::move(url)), cacheFile_(std::move(cacheFile)), now_(std::move(now)) {}

HttpRemoteConfigService::~HttpRemoteConfigService() {
    // The request's callback captures this, so it must not stay pending once the object is gone.
    // Deferred answers are guarded by alive_ instead.
    if (client_ && request_) client_->Cancel(request_);
}

bool HttpRemoteConfigService::ParseValues(std::string_view text, Values& out, std::string& error) {
    Json json;
    if (!engine::JsonReader::Parse(text, json, error)) {
        error = "the answer is not JSON we read: " + error;
        return false;
    }
    if (!json.is_object()) {
        error = std::string("the answer is a JSON ") + json.type_name() + ", not an object of values";
        return false;
    }
    if (json.size() > kMaxKeys) {
        error = "the answer has " + std::to_string(json.size()) + " keys, more than " + std::to_string(kMaxKeys);
        return false;
    }
    // Values collect in a local map, so one bad entry refuses the whole answer and leaves `out` as
    // it was.
    Values values;
    for (const auto& [key, value] : json.items()) {
        if (key.empty() || key.size() > kMaxKeyLength) {
            error = "a key is empty or longer than " + std::to_string(kMaxKeyLength) + " characters";
            return false;
        }
        std::string textValue;
        // A string is taken without its quotes, while 12.5 becomes "12.5" and true becomes "true";
        // the original JSON type is lost from here on. Null, arrays and nested objects are
        // refused.
        if (value.is_string()) textValue = value.get<std::string>();
        else if (value.is_number() || value.is_boolean()) textValue = value.dump();
        else {
            error = "the value of \"" + key + "\" is a JSON " + value.type_name() + ", not a text, number or flag";
            return false;
        }
        if (textValue.size() > kMaxValueLength) {
            error = "the value of \"" + key + "\" is longer than " + std::to_string(kMaxValueLength) + " characters";
            return false;
        }
        values.emplace(key, std::move(textValue));
    }
    out = std::move(values);
    return true;
}

std::optional<std::string> HttpRemoteConfigService::GetValue(std::string_view key) const {
    // The map's transparent comparison lets a string_view be looked up without building a
    // std::string first.
    const auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return it->second;
}

bool HttpRemoteConfigService::ActivateFetched() {
    // One fetch can be activated once: a second call returns false until another fetch or cache
    // read succeeds.
    if (!hasFetched_) return false;
    active_ = fetched_;
    hasFetched_ = false;
    return true;
}

void HttpRemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiry, std::function<void(TaskState)> done) {
    // Queued before any check, so every path below, even the immediate one without a client, finds
    // this callback when Finish runs. A call that joins a running request has its own cacheExpiry
    // ignored.
    waiting_.push_back(std::move(done));
    if (request_) return;  // the fetch under way answers this call too

    if (!client_ || url_.empty()) {
        // No address is the normal desktop setting, not a fault: nothing to warn about.
        Fail(FailureReason::Error, client_ ? "no configuration address is set" : "no network client", false);
        // Without a client nothing can answer later.
        if (!client_) Finish(TaskState::Faulted);
        else Later(TaskState::Faulted);
        return;
    }
    // The refusal records Throttled again, which keeps this test true on later calls until the end
    // time passes. It comes before the cache, so a young cache file does not answer during the
    // wait.
    if (info_.lastFailureReason == FailureReason::Throttled && now_() < info_.throttledEndTime) {
        Fail(FailureReason::Throttled, "the server is throttling fetches", false);
        Later(TaskState::Faulted);
        return;
    }
    if (LoadCache(cacheExpiry)) {
        Later(TaskState::Completed);
        return;
    }
    info_.lastFetchStatus = FetchStatus::Pending;
    info_.lastFailureReason = FailureReason::None;
    info_.error.clear();
    engine::HttpClient::Request request;
    request.url = url_;
    request.maxBytes = kMaxAnswerBytes;
    request.totalTimeoutMs = timeoutMs_;
    request_ = client_->Send(std::move(request), [this](const engine::HttpClient::Response& r) { OnAnswer(r); });
}

void HttpRemoteConfigService::OnAnswer(const engine::HttpClient::Response& response) {
    // Cleared before any callback runs, so a callback that calls FetchAsync starts a new request
    // instead of joining the finished one.
    request_ = 0;
    if (response.outcome == engine::HttpClient::Outcome::HttpError && response.status == 429) {
        // The server asks us to come back later: no fetch before then in this run.
        info_.throttledEndTime = now_() + std::chrono::minutes(5);
        Fail(FailureReason::Throttled, "the server is throttling fetches (HTTP 429)");
        Finish(TaskState::Faulted);
        return;
    }
    if (response.outcome != engine::HttpClient::Outcome::Ok) {
        Fail(FailureReason::Error, std::string(engine::HttpClient::OutcomeName(response.outcome)) + ": " + response.error);
        Finish(TaskState::Faulted);
        return;
    }
    Values values;
    std::string error;
    if (!ParseValues(response.body, values, error)) {
        Fail(FailureReason::Error, "answer refused: " + error);
        Finish(TaskState::Faulted);
        return;
    }
    fetched_ = std::move(values);
    hasFetched_ = true;
    // Replacing the whole record also clears a throttled reason. It must precede SaveCache, which
    // writes info_.fetchTime.
    info_ = FetchInfo{FetchStatus::Success, FailureReason::None, {}, now_(), false, {}};
    SaveCache();
    Finish(TaskState::Completed);
}

// Records and logs the failure but calls nobody back: the caller follows with Finish or Later.
// Values already fetched or active stay as they are.
void HttpRemoteConfigService::Fail(FailureReason reason, std::string error, bool warn) {
    info_.lastFetchStatus = FetchStatus::Failure;
    info_.lastFailureReason = reason;
    info_.fromCache = false;
    info_.error = std::move(error);
    const std::string line = "remote configuration: " + info_.error + (url_.empty() ? "" : " (" + url_ + ")");
    if (warn) engine::Log::Warning(line);
    else engine::Log::Debug(line);
}

// Needs a client. The weak pointer expires with this object, so a deferred call that outlives it
// does nothing.
void HttpRemoteConfigService::Later(TaskState state) {
    client_->Defer([this, alive = std::weak_ptr<bool>(alive_), state] {
        if (alive.lock()) Finish(state);
    });
}

void HttpRemoteConfigService::Finish(TaskState state) {
    std::vector<std::function<void(TaskState)>> waiting;
    // The queue is emptied before the callbacks run, because one may call FetchAsync and push to
    // waiting_ while this loop is iterating.
    waiting.swap(waiting_);
    for (auto& done : waiting)
        if (done) done(state);
}

bool HttpRemoteConfigService::ParseCache(std::string_view text, std::string_view url, Clock::time_point now,
                                         std::chrono::seconds cacheExpiry, Values& values, Clock::time_point& fetchedAt,
                                         std::string& error) {
    error.clear();
    Json json;
    if (!engine::JsonReader::Parse(text, json, error)) return false;
    if (!json.is_object() || !json.contains("url") || !json["url"].is_string() || !json.contains("fetched_at") ||
        !json["fetched_at"].is_number_integer() || !json.contains("values")) {
        error = "not a fetch cache";
        return false;
    }
    // Values fetched from another address are not this configuration's.
    if (json["url"].get<std::string>() != url) return false;
    // The clock counts nanoseconds: seconds beyond what it holds are no time at all.
    const long long seconds = json["fetched_at"].get<long long>();
    constexpr long long kLimit = 1LL << 33;  // about 272 years either side of 1970, in nanoseconds
    // 2^33 is 8,589,934,592 seconds, below the roughly 9,223,372,036 that 64-bit nanoseconds can
    // hold, so the conversion below does not overflow.
    if (seconds < -kLimit || seconds > kLimit) {
        error = "the fetch time is out of range";
        return false;
    }
    const Clock::time_point at{std::chrono::seconds(seconds)};
    // A clock set back makes the cache look young for ever: a time in the future is stale too.
    if (at > now || now - at >= cacheExpiry) return false;
    // The values go back to text to meet the same limits as a server answer. With an expiry of
    // 3600, an answer 3599 seconds old gets this far and one of 3600 does not; an expiry of 0
    // rejects every cache.
    Values read;
    if (!ParseValues(json["values"].dump(), read, error)) return false;
    values = std::move(read);
    fetchedAt = at;
    return true;
}

bool HttpRemoteConfigService::LoadCache(std::chrono::seconds cacheExpiry) {
    std::error_code missing;
    // The error_code overload reports a file system error as "not there" instead of throwing.
    if (cacheFile_.empty() || !std::filesystem::exists(cacheFile_, missing)) return false;
    std::string text;
    std::string error;
    Values values;
    Clock::time_point fetchedAt{};
    if (!engine::JsonReader::ReadFile(cacheFile_, kMaxCacheBytes, text, error) ||
        !ParseCache(text, url_, now_(), cacheExpiry, values, fetchedAt, error)) {
        // An empty error means a sound cache for another address or past its expiry, which is
        // ordinary and stays out of the log.
        if (!error.empty())
            engine::Log::Warning("remote configuration: the fetch cache is broken (" + error + "); fetching anew");
        return false;
    }
    // Cached values are staged just like a fresh answer and still need ActivateFetched; fetchedAt
    // keeps the time of the original fetch.
    fetched_ = std::move(values);
    hasFetched_ = true;
    info_ = FetchInfo{FetchStatus::Success, FailureReason::None, {}, fetchedAt, true, {}};
    return true;
}

void HttpRemoteConfigService::SaveCache() const {
    if (cacheFile_.empty()) return;
    // Saves the converted texts, so a number 12.5 is written as the string "12.5" and reads back
    // the same.
    Json json = {{"url", url_}, {"fetched_at", UnixSeconds(info_.fetchTime)}, {"values", Json(fetched_)}};
    // Whole or not at all: a crash mid-write leaves the old cache.
    std::string why;
    if (!engine::AtomicFile::Write(cacheFile_, json.dump() + "\n", &why))
        engine::Log::Warning("remote configuration: " + why);
}

}  // namespace platform
