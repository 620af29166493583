#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The remote configuration service: values fetched from the studio's server, which become the
// ones the game reads (GetValue) only once activated.
class RemoteConfigService {
public:
    using Clock = std::chrono::system_clock;

    // How a fetch task ended.
    enum class TaskState { Canceled, Faulted, Completed };
    // The last fetch's status, and why it failed.
    enum class FetchStatus { Success, Failure, Pending };
    enum class FailureReason { None, Throttled, Error };

    struct FetchInfo {
        FetchStatus lastFetchStatus = FetchStatus::Failure;
        FailureReason lastFailureReason = FailureReason::Error;
        Clock::time_point throttledEndTime{};
        // When the values fetched last were fetched (from the server or the fetch cache).
        Clock::time_point fetchTime{};
        bool fromCache = false;  // the last fetch was answered by values fetched earlier
        std::string error;       // why the last fetch failed, one line
    };

    virtual ~RemoteConfigService() = default;
    // The activated value of a known key; nullopt for a key the service does not know.
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
    // The number of activated keys.
    virtual std::size_t KeyCount() const { return 0; }

    // Starts a fetch; values fetched less than `cacheExpiry` ago are reused instead of asking the
    // server. `done` is called once, later (never from inside the call), on the main thread.
    // This base fetches nothing and answers Faulted at once.
    virtual void FetchAsync(std::chrono::seconds cacheExpiry, std::function<void(TaskState)> done) {
        (void)cacheExpiry;
        if (done) done(TaskState::Faulted);
    }
    virtual FetchInfo Info() const { return {}; }
    // The fetched values become the ones GetValue answers. False when nothing new was fetched.
    virtual bool ActivateFetched() { return false; }

    // The installed service, or null (every read then answers its default).
    static RemoteConfigService* Current();
    static void Install(std::unique_ptr<RemoteConfigService> service);
};

}  // namespace platform
