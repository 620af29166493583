#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testing_support {

LocalHttpServer::LocalHttpServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    server_.set_logger([this](const httplib::Request&, const httplib::Response&) { ++hits_; });
    // One request per connection: a kept-alive connection holds its worker, and so the server's
    // stop, for the whole keep-alive wait (5 s) after the test is done with it.
    server_.set_keep_alive_max_count(1);
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void LocalHttpServer::AddServedRoute(const std::string& path) {
    server_.Get(path, [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(servedMutex_);
        res.status = servedStatus_;
        res.set_content(servedBody_, "application/json");
    });
}

void LocalHttpServer::Serve(std::string body, int status) {
    std::lock_guard lock(servedMutex_);
    servedBody_ = std::move(body);
    servedStatus_ = status;
}

void LocalHttpServer::Start() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string LocalHttpServer::ClosedUrl() {
    // Bound for a moment, never listening, then closed: a connection there is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    const int port = ntohs(address.sin_port);
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

}  // namespace testing_support
