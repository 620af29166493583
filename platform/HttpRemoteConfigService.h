#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "platform/RemoteConfigService.h"

namespace platform {

// The remote configuration we ship: a JSON object of values ({"config_time_show_ads": 12.5, ...})
// fetched over HTTP from a configured address. A successful answer is kept in a fetch cache
// file (with the address and the time), which answers fetches younger than their cache expiry
// without asking the server. An answer that is not such an object, or too large, or too slow,
// changes nothing: the fetch fails and says why (Info().error, a warning in the log).
class HttpRemoteConfigService final : public RemoteConfigService {
public:
    // Limits on an answer; beyond them it is refused whole.
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
    static constexpr std::size_t kMaxKeys = 256;
    static constexpr std::size_t kMaxKeyLength = 128;
    static constexpr std::size_t kMaxValueLength = 4096;
    static constexpr long kDefaultTimeoutMs = 10000;
    // The fetch cache holds one answer and its address: a longer file is not ours, and is not
    // read beyond this.
    static constexpr std::size_t kMaxCacheBytes = kMaxAnswerBytes + 8 * 1024;

    using Values = std::map<std::string, std::string, std::less<>>;

    // `client` null or `url` empty: every fetch fails. `cacheFile`: where fetched values are
    // kept between runs (empty: nowhere).
    HttpRemoteConfigService(engine::HttpClient* client, std::string url, std::filesystem::path cacheFile,
                            std::function<Clock::time_point()> now = Clock::now);
    ~HttpRemoteConfigService() override;

    std::optional<std::string> GetValue(std::string_view key) const override;
    std::size_t KeyCount() const override { return active_.size(); }
    void FetchAsync(std::chrono::seconds cacheExpiry, std::function<void(TaskState)> done) override;
    FetchInfo Info() const override { return info_; }
    bool ActivateFetched() override;
    // The longest a fetch may take, answer included.
    void SetTimeoutMs(long timeoutMs) { timeoutMs_ = timeoutMs; }

    // Reads an answer: a JSON object whose values are texts, numbers or true/false (numbers and
    // flags become their JSON text). False with `error` for anything else; `out` is then untouched.
    static bool ParseValues(std::string_view text, Values& out, std::string& error);

    // What a fetch cache file's text holds for `url`: false with `error` when it is broken,
    // and false with `error` empty when it is whole but not for `url`, or not younger than
    // `cacheExpiry` at `now` (a time in the future counts as stale). `values` and `fetchedAt`
    // are set only when it answers.
    static bool ParseCache(std::string_view text, std::string_view url, Clock::time_point now,
                           std::chrono::seconds cacheExpiry, Values& values, Clock::time_point& fetchedAt,
                           std::string& error);

private:
    void Finish(TaskState state);
    // Finish from the client's next Poll.
    void Later(TaskState state);
    void OnAnswer(const engine::HttpClient::Response& response);
    void Fail(FailureReason reason, std::string error, bool warn = true);
    bool LoadCache(std::chrono::seconds cacheExpiry);
    void SaveCache() const;

    engine::HttpClient* client_;
    std::string url_;
    std::filesystem::path cacheFile_;
    std::function<Clock::time_point()> now_;
    Values fetched_;
    Values active_;
    bool hasFetched_ = false;
    FetchInfo info_;
    long timeoutMs_ = kDefaultTimeoutMs;
    engine::HttpClient::RequestId request_ = 0;
    std::vector<std::function<void(TaskState)>> waiting_;
    // Deferred answers check it: the service may go before the client's next Poll.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
