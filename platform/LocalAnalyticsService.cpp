#include "platform/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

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

std::filesystem::path LocalAnalyticsService::PositionFile(const std::filesystem::path& logFile) {
    std::filesystem::path file = logFile;
    file += ".sent";
    return file;
}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    if (!log_.is_open()) {
        log_.open(logFile_, std::ios::binary | std::ios::app);
        if (log_.is_open()) LoadPosition();
    }
    const DependencyStatus status = log_.is_open() ? DependencyStatus::Available : DependencyStatus::Unavailable;
    if (status == DependencyStatus::Unavailable)
        engine::Log::Error("analytics: cannot append to " + logFile_.string());
    if (!done) return;
    // Answered from the next frame, as an SDK's check would be.
    if (client_) client_->Defer([done = std::move(done), status] { done(status); });
    else done(status);
}

void LocalAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_ || !log_.is_open()) return;
    ReportDropped();
    // What earlier runs left goes out now, not after a new batch has filled.
    if (unsentLines_ > 0) Flush();
}

void LocalAnalyticsService::LogEvent(std::string_view name) { Record(Dump({{"event", name}})); }

void LocalAnalyticsService::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    Record(Dump({{"event", name}, {"params", {{std::string(parameter), value}}}}));
}

void LocalAnalyticsService::SetUserProperty(std::string_view key, std::string_view value) {
    Record(Dump({{"property", key}, {"value", value}}));
}

void LocalAnalyticsService::Append(const std::string& body) {
    const Clock::time_point now = now_();
    // body is a JSON object: time and session go in front of its members.
    std::string out = "{\"time\":\"" + UtcText(now) + "\",\"session\":" + std::to_string(session_);
    if (body.size() > 2) out += "," + body.substr(1);
    else out += "}";
    out += '\n';
    log_ << out;
    logBytes_ += out.size();
    if (unsentLines_ == 0) oldestQueued_ = now;
    ++unsentLines_;
}

void LocalAnalyticsService::Record(std::string fields) {
    if (!enabled_ || !log_.is_open()) return;
    const Clock::time_point now = now_();
    if (session_ == 0 || now - lastActivity_ > sessionTimeout_ || now < lastActivity_) {
        session_ = SecondsSince1970(now);
        Append("{\"event\":\"session_start\"}");
    }
    lastActivity_ = now;
    Append(fields);
    log_.flush();
    KeepUnsentBounded();
    ReportDropped();
    MaybePost(now);
}

void LocalAnalyticsService::ReportDropped() {
    if (dropped_ == 0 || !enabled_ || !log_.is_open()) return;
    const std::size_t count = dropped_;
    dropped_ = 0;
    engine::Log::Warning("analytics: " + std::to_string(count) + " lines the collector never took are given up");
    Append(Dump({{"event", "analytics_dropped"}, {"params", {{"count", std::to_string(count)}}}}));
    log_.flush();
    if (onDropped_) onDropped_(count);
}

void LocalAnalyticsService::KeepUnsentBounded() {
    // Lines of a post under way are not the oldest to give up: they may be arriving.
    if (!collecting() || request_ || logBytes_ - sent_ <= kMaxUnsentBytes) return;
    std::ifstream in(logFile_, std::ios::binary);
    if (!in) return;
    in.seekg(static_cast<std::streamoff>(sent_));
    const std::uintmax_t keepFrom = logBytes_ - kMaxUnsentBytes;
    std::uintmax_t at = sent_;
    std::size_t lines = 0;
    // To the first line that starts at or after keepFrom.
    char piece[16 * 1024];
    bool found = false;
    while (!found && in.read(piece, sizeof piece).gcount() > 0) {
        const std::streamsize got = in.gcount();
        for (std::streamsize i = 0; i < got; ++i) {
            ++at;
            if (piece[i] != '\n') continue;
            ++lines;
            if (at >= keepFrom) {
                found = true;
                break;
            }
        }
    }
    if (!found) return;
    sent_ = at;
    dropped_ += lines;
    unsentLines_ = lines > unsentLines_ ? 0 : unsentLines_ - lines;
    SavePosition();
}

void LocalAnalyticsService::LoadPosition() {
    std::error_code ec;
    logBytes_ = std::filesystem::file_size(logFile_, ec);
    if (ec) logBytes_ = 0;
    if (logBytes_ > 0) {
        // A line cut off by a crash gets its end, so the next one starts a line of its own.
        std::ifstream in(logFile_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(logBytes_ - 1));
        if (in.get() != '\n') {
            log_ << '\n';
            log_.flush();
            ++logBytes_;
        }
    }
    if (!collecting()) return;
    sent_ = 0;
    std::ifstream position(PositionFile(logFile_), std::ios::binary);
    char text[32] = {};
    position.read(text, sizeof text - 1);
    const std::string_view digits(text, static_cast<std::size_t>(position.gcount()));
    std::uintmax_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A log shorter than the position is another log (replaced or cut): all of it is unsent.
    if (error == std::errc() && end != digits.data() && value <= logBytes_) sent_ = value;
    KeepUnsentBounded();
    // Count what is left (at most kMaxUnsentBytes to read).
    std::ifstream in(logFile_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(sent_));
    unsentLines_ = 0;
    char piece[16 * 1024];
    while (in.read(piece, sizeof piece).gcount() > 0)
        unsentLines_ += static_cast<std::size_t>(std::count(piece, piece + in.gcount(), '\n'));
    // Left by an earlier run: as old as a batch may get.
    oldestQueued_ = Clock::time_point{};
}

void LocalAnalyticsService::SavePosition() const {
    // Replaced whole: a crash mid-write leaves the old position, which at worst posts a batch
    // twice, never skips one.
    const std::filesystem::path file = PositionFile(logFile_);
    if (std::string why; !engine::AtomicFile::Write(file, std::to_string(sent_), &why))
        engine::Log::Warning("analytics: cannot replace " + file.string() + ": " + why);
}

void LocalAnalyticsService::MaybePost(Clock::time_point now) {
    if (request_ || unsentLines_ == 0 || now < retryAt_) return;
    if (unsentLines_ < kBatchLines && now - oldestQueued_ < kBatchAge) return;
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

bool LocalAnalyticsService::NextBatch(std::string& body) {
    std::ifstream in(logFile_, std::ios::binary);
    if (!in) return false;
    in.seekg(static_cast<std::streamoff>(sent_));
    body.assign(kMaxPostBytes, '\0');
    in.read(body.data(), static_cast<std::streamsize>(body.size()));
    body.resize(static_cast<std::size_t>(in.gcount()));
    // Whole lines only.
    const std::size_t end = body.rfind('\n');
    if (end == std::string::npos) {
        if (body.size() < kMaxPostBytes) return false;  // nothing whole yet
        // One line longer than a post (not one we wrote): given up, the rest goes on.
        std::uintmax_t at = sent_ + body.size();
        char c = 0;
        while (in.get(c) && c != '\n') ++at;
        sent_ = at + 1;
        ++dropped_;
        if (unsentLines_ > 0) --unsentLines_;
        SavePosition();
        ReportDropped();
        return false;
    }
    body.resize(end + 1);
    return true;
}

void LocalAnalyticsService::Flush() {
    if (request_ || unsentLines_ == 0 || !collecting() || !log_.is_open()) return;
    std::string body;
    if (!NextBatch(body)) return;
    postingBytes_ = body.size();
    postingLines_ = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n'));
    engine::HttpClient::Request request;
    request.url = collectorUrl_;
    request.post = true;
    request.contentType = "application/x-ndjson";
    request.body = std::move(body);
    request.maxBytes = 4096;  // the collector's answer matters only by its status
    request_ = client_->Send(std::move(request), [this](const engine::HttpClient::Response& r) { OnPosted(r); });
}

void LocalAnalyticsService::FlushByBeacon(const Beacon& beacon) {
    // A post under way covers its lines; the beacons start after them only once it is known.
    if (request_ || unsentLines_ == 0 || !collecting() || !log_.is_open() || !beacon) return;
    std::string body;
    while (unsentLines_ > 0 && NextBatch(body)) {
        if (!beacon(collectorUrl_, body)) break;
        const auto lines = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n'));
        sent_ += body.size();
        unsentLines_ = lines > unsentLines_ ? 0 : unsentLines_ - lines;
    }
    SavePosition();
}

void LocalAnalyticsService::OnPosted(const engine::HttpClient::Response& response) {
    request_ = 0;
    if (response.outcome == engine::HttpClient::Outcome::Ok) {
        sent_ += postingBytes_;
        unsentLines_ = postingLines_ > unsentLines_ ? 0 : unsentLines_ - postingLines_;
        oldestQueued_ = now_();
        SavePosition();
    } else {
        retryAt_ = now_() + kRetryAfter;
        engine::Log::Warning("analytics: posting " + std::to_string(postingLines_) + " events to " + collectorUrl_ +
                             " failed (" + response.error + "); they wait for the next try");
    }
    postingBytes_ = 0;
    postingLines_ = 0;
}

}  // namespace platform
