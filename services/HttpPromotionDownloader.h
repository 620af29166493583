#pragma once
#include "services/PromotionDownloader.h"

namespace engine {
class HttpClient;
}

// The cross-promotion downloads over the engine's HTTP client: answers arrive from its Poll on
// the main thread, cut off at the limits' size and time.
class HttpPromotionDownloader final : public PromotionDownloader {
public:
    // `client` outlives this downloader.
    explicit HttpPromotionDownloader(engine::HttpClient& client) : client_(client) {}

    bool IsOnline() const override;
    void Get(const std::string& url, const Limits& limits, Done done) override;

private:
    engine::HttpClient& client_;
};
