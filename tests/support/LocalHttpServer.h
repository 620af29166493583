#pragma once
#include <httplib.h>

#include <atomic>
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
};

}  // namespace testing_support
