#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/ServiceSlot.h"

// Downloads for the cross-promotion panel: its answer, pictures and videos. The desktop game
// installs one over the engine's HTTP client; with none installed the panel is offline.
class PromotionDownloader {
public:
    struct Limits {
        std::size_t maxBytes = 1 << 20;  // a longer body is cut off and fails
        long totalTimeoutMs = 15000;     // a slower transfer is cut off and fails
        long maxRedirects = 3;           // a longer chain fails (0: none is followed)
    };
    struct Result {
        bool ok = false;    // a whole 2xx answer
        std::string body;   // when ok
        std::string error;  // one line, when not ok
    };
    using Done = std::function<void(const Result&)>;

    virtual ~PromotionDownloader() = default;
    // Whether the device has a network connection at all.
    virtual bool IsOnline() const = 0;
    // Starts a GET of `url`; `done` is called once, later, on the main thread (never from inside
    // Get).
    virtual void Get(const std::string& url, const Limits& limits, Done done) = 0;

    // The installed downloader, or null (offline).
    static PromotionDownloader* Current() { return platform::ServiceSlot<PromotionDownloader>::Find(); }
    static void Install(std::unique_ptr<PromotionDownloader> downloader) {
        platform::ServiceSlot<PromotionDownloader>::Install(std::move(downloader));
    }
};
