#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace testing_support {

// A real HTTP server on 127.0.0.1 (an unused port) for tests of the game's HTTP paths. Add the
// routes to server(), then Start(); it stops with the object. Handlers that hold an answer back
// (slow or endless answers) must give up once stopping() is true.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    // A GET route at `path` that answers what Serve set last ("{}" with 200 at first), as JSON.
    void AddServedRoute(const std::string& path);
    void Serve(std::string body, int status = 200);
    void Start();
    // "http://127.0.0.1:<port><path>"
    std::string Url(std::string_view path) const;
    int port() const { return port_; }
    bool stopping() const { return stopping_; }
    // Requests answered so far.
    int hits() const { return hits_; }

    // An address on 127.0.0.1 where nothing listens (a port just closed).
    static std::string ClosedUrl();

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> hits_{0};
    std::mutex servedMutex_;
    std::string servedBody_ = "{}";
    int servedStatus_ = 200;
};

// Polls `client` (an engine::HttpClient) every millisecond, as the game's frames would, until
// `done()` or `limit`; answers done().
template <class Client, class Done>
bool PollUntil(Client& client, Done done, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace testing_support
