#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// HTTP and HTTPS requests that run while the game's main loop turns: Send starts one and
// returns at once, Poll (once a frame, from NetSystem) moves every transfer on without waiting
// and calls the finished ones' callbacks, on the thread that polls. No thread of ours is made.
//
// Every answer is treated as untrusted: only http and https are spoken (redirects included),
// the body is cut off at the request's size cap while it arrives, a connection that does not
// open in time or a transfer that does not end in time (an answer that never ends) is cut off,
// and redirects are limited (and never lead from https to http).
class HttpClient {
public:
    using RequestId = std::uint64_t;

    struct Request {
        std::string url;
        // POST `body` as `contentType`; otherwise GET.
        bool post = false;
        std::string body;
        std::string contentType = "application/json";
        std::size_t maxBytes = 1 << 20;  // a longer body is cut off: TooLarge
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;  // the whole transfer, redirects included
        long maxRedirects = 3;
    };

    enum class Outcome {
        Ok,           // a 2xx answer, whole
        HttpError,    // the server answered with another status (the body is kept)
        TooLarge,     // the body went over maxBytes; what arrived is dropped
        TimedOut,     // no connection within connectTimeoutMs or no end within totalTimeoutMs
        Unreachable,  // no such host, connection refused
        Refused,      // not an http or https address (also after a redirect), or a malformed one
        Offline,      // the client is offline: nothing was sent
        Failed,       // anything else (too many redirects, TLS, a broken answer)
    };

    struct Response {
        Outcome outcome = Outcome::Failed;
        long status = 0;    // the HTTP status, 0 when none arrived
        std::string body;   // empty unless Ok or HttpError
        std::string error;  // what went wrong, one line; empty when Ok
    };

    using Callback = std::function<void(const Response&)>;

    HttpClient();
    ~HttpClient();  // unfinished requests are dropped without their callbacks
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request; `done` is called exactly once from a later Poll (never from inside
    // Send), unless the request is cancelled or the client goes first.
    RequestId Send(Request request, Callback done);
    // The request's callback will not be called. Unknown or finished ids are ignored.
    void Cancel(RequestId id);
    // Runs `work` from the next Poll: lets a service answer "later" without a transfer.
    void Defer(std::function<void()> work);

    // Moves every transfer on without blocking and calls the callbacks of those that ended
    // (and the deferred work). Callbacks may Send, Cancel and Defer.
    void Poll();
    // Requests started and not yet delivered.
    std::size_t pending() const;

    // Offline: every request ends as Offline from the next Poll, nothing reaches the network.
    void SetOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }
    // Sent with every request.
    void SetUserAgent(std::string agent) { userAgent_ = std::move(agent); }

    static const char* OutcomeName(Outcome outcome);
    // The schemes a transfer of `url` may be redirected to: a transfer that starts on https
    // stays on https (a redirect to http would hand the answer to anyone on the way).
    static const char* RedirectProtocols(std::string_view url);

    // The client the running game's services share (set by the application, polled by
    // NetSystem); null when the game runs without one.
    static HttpClient* Shared() { return shared_; }
    static void SetShared(HttpClient* client) { shared_ = client; }

private:
    struct Transfer;

    // curl's body callback: appends to the transfer, stops it past its size cap.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* transfer);
    void Finish(Transfer& transfer, int curlCode);

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::function<void()>> deferred_;
    RequestId nextId_ = 1;
    bool offline_ = false;
    std::string userAgent_ = "engine-http";
    inline static HttpClient* shared_ = nullptr;
};

}  // namespace engine
