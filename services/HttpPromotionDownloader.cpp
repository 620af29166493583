/*
 * Translates a promotion download into an engine HTTP request and its response back into the
 * downloader's Result. The limits travel with the request, so the client enforces them.
 */
#include "services/HttpPromotionDownloader.h"

#include <utility>

#include "engine/net/HttpClient.h"

bool HttpPromotionDownloader::IsOnline() const { return !client_.offline(); }

void HttpPromotionDownloader::Get(const std::string& url, const Limits& limits, Done done) {
    engine::HttpClient::Request request;
    request.url = url;
    request.maxBytes = limits.maxBytes;
    request.totalTimeoutMs = limits.totalTimeoutMs;
    request.maxRedirects = limits.maxRedirects;
    client_.Send(std::move(request), [done = std::move(done)](const engine::HttpClient::Response& response) {
        Result result;
        result.ok = response.outcome == engine::HttpClient::Outcome::Ok;
        // The body is passed on only after success; otherwise the error holds the outcome's name,
        // followed by ": " and the detail when there is one.
        if (result.ok) result.body = response.body;
        else
            result.error = std::string(engine::HttpClient::OutcomeName(response.outcome)) +
                           (response.error.empty() ? "" : ": " + response.error);
        done(result);
    });
}
