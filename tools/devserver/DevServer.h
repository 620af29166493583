#pragma once
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <string>

// A local stand-in for the studio's online services, on 127.0.0.1:
//   GET  /config                  the remote configuration: <site>/config.json
//   GET  /api/cross_promotion     the cross-promotion answer: <site>/api/cross_promotion.json,
//                                 "{{BASE}}" in it replaced by this server's address
//   GET  /promo/picture-N.png     sample pictures (N = 1..9) and a sample video,
//   GET  /promo/video.avi         drawn by the server (a file of the same name in <site> wins)
//   POST /collect                 the analytics collector: appends the posted lines to a file
//   GET  /hostile/...             answers a game must survive: not-json, wrong-types, huge,
//                                 endless, slow
//   GET  anything else            the file of that path under <site>
// Files are read at each request, so editing them changes the next answer.
class DevServer {
public:
    struct Options {
        std::filesystem::path site;
        std::filesystem::path collectFile = "collected-analytics.jsonl";
        int port = 0;  // 0: any free port
        std::ostream* log = nullptr;  // one line per request, when set
    };

    explicit DevServer(Options options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds 127.0.0.1 at the port; false with `error` when it cannot.
    bool Bind(std::string& error);
    // Serves until Stop (from another thread or a signal handler's flag).
    void Run();
    void Stop();
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Analytics lines received so far.
    int collected() const { return collected_; }

private:
    void Routes();
    bool ServeFile(const std::filesystem::path& relative, httplib::Response& res, bool substituteBase) const;

    Options options_;
    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> collected_{0};
    std::mutex collectMutex_;
};
