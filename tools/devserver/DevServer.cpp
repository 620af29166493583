/*
 * Answers HTTP requests on the local machine from a site folder, with drawn media and deliberately
 * bad answers beside it. The constructor registers the routes, Bind then has to succeed, and Run
 * blocks until Stop. Most routes go through ServeFile, which reports a file it cannot open so that
 * the route can answer 404 or fall back to a drawn sample. Handlers run on the library's worker
 * threads, so the stop flag and the line count are atomic and the collect file is guarded by a
 * mutex.
 */
#include "tools/devserver/DevServer.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tools/devserver/SampleMedia.h"

namespace {

// Goes by the extension alone and is case-sensitive: a.png is a picture, while a.PNG is sent as
// plain bytes.
std::string ContentType(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".gif") return "image/gif";
    if (ext == ".mp4") return "video/mp4";
    if (ext == ".avi") return "video/x-msvideo";
    if (ext == ".webm") return "video/webm";
    return "application/octet-stream";
}

// A request path as a path under the site, or empty when it would leave it.
std::filesystem::path Inside(const std::string& requestPath) {
    // The leading slash is dropped and the dots are resolved before the test: /a/../b.json becomes
    // b.json, while /a/../../x becomes ../x and is refused. Emptiness is tested first because an
    // empty path has no first part to look at.
    const std::filesystem::path relative = std::filesystem::path(requestPath).relative_path().lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return {};
    return relative;
}

}  // namespace

DevServer::DevServer(Options options) : options_(std::move(options)) {
    // The library's default asks for SO_REUSEPORT, with which a second server on a held port
    // binds too and the two split the requests; SO_REUSEADDR alone still allows a quick restart.
    server_.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<void*>(&yes), sizeof(yes));
    });
    Routes();
}

DevServer::~DevServer() { Stop(); }

bool DevServer::Bind(std::string& error) {
    // Both branches leave the real port in port_, or a negative value on failure, so one test
    // below covers both. base() is right only after this.
    if (options_.port == 0) {
        port_ = server_.bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port) +
                ": the port is in use (another server holds it); stop that one or pick another with --port";
        return false;
    }
    return true;
}

void DevServer::Run() { server_.listen_after_bind(); }

void DevServer::Stop() {
    // Raised before the server is stopped, so the endless and slow streams end themselves; Run
    // would otherwise keep waiting for their workers.
    stopping_ = true;
    server_.stop();
}

bool DevServer::ServeFile(const std::filesystem::path& relative, httplib::Response& res, bool substituteBase) const {
    // An empty path is how Inside refuses a request, so a refusal looks to the caller like a file
    // that does not exist.
    if (relative.empty()) return false;
    std::ifstream in(options_.site / relative, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    if (substituteBase)
        for (std::size_t at; (at = body.find("{{BASE}}")) != std::string::npos;) body.replace(at, 8, base());
    res.set_content(body, ContentType(relative).c_str());
    return true;
}

void DevServer::Routes() {
    // Read while the constructor runs, so the log has to be set in the options passed in.
    if (options_.log)
        server_.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            *options_.log << req.method << " " << req.path << (req.params.empty() ? "" : " (query)") << " -> "
                          << res.status << std::endl;
        });
    server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
        if (!ServeFile("config.json", res, false)) res.status = 404;
    });
    server_.Get("/api/cross_promotion", [this](const httplib::Request&, httplib::Response& res) {
        if (!ServeFile("api/cross_promotion.json", res, true)) res.status = 404;
    });
    // The pattern admits one digit from 1 to 9, so the conversion below cannot fail;
    // picture-10.png goes to the last route instead.
    server_.Get(R"(/promo/picture-([1-9])\.png)", [this](const httplib::Request& req, httplib::Response& res) {
        if (ServeFile(Inside(req.path), res, false)) return;
        res.set_content(SampleMedia::Picture(std::stoi(req.matches[1].str())), "image/png");
    });
    server_.Get("/promo/video.avi", [this](const httplib::Request& req, httplib::Response& res) {
        if (ServeFile(Inside(req.path), res, false)) return;
        res.set_content(SampleMedia::Video(), "video/x-msvideo");
    });
    server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
        // Held over the whole append, so the lines of two posts arriving together do not mix.
        std::lock_guard lock(collectMutex_);
        std::ofstream out(options_.collectFile, std::ios::binary | std::ios::app);
        out << req.body;
        // Ends an unfinished last line, so the next post starts on its own; an empty body adds
        // nothing.
        if (!req.body.empty() && req.body.back() != '\n') out << '\n';
        int lines = 0;
        for (const char c : req.body) lines += c == '\n';
        collected_ += lines;
        res.set_content("{\"received\":" + std::to_string(lines) + "}", "application/json");
    });
    server_.Get("/hostile/not-json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>Service unavailable</body></html>", "application/json");
    });
    server_.Get("/hostile/wrong-types", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"config_time_show_ads": [1, 2], "App": "none", "Version": {"x": null}})", "application/json");
    });
    server_.Get("/hostile/huge", [](const httplib::Request&, httplib::Response& res) {
        // 8 << 20 is 8,388,608 nines inside valid, properly closed JSON, so size is the only thing
        // wrong with it.
        res.set_content("{\"config_time_show_ads\": \"" + std::string(8 << 20, '9') + "\"}", "application/json");
    });
    server_.Get("/hostile/endless", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [this](std::size_t offset, httplib::DataSink& sink) {
            // The first block opens a string that is never closed; each later one adds 65,536
            // digits. Being chunked, the answer announces no length.
            const std::string block = offset == 0 ? "{\"config_time_show_ads\": \"" : std::string(65536, '9');
            return !stopping_ && sink.write(block.data(), block.size());
        });
    });
    server_.Get("/hostile/slow", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
            // One space every half second is harmless leading whitespace to a JSON reader. A stop
            // is noticed only after the current sleep.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return !stopping_ && sink.write(" ", 1);
        });
    });
    // Must stay last: the library takes the first route that matches, and this pattern would also
    // match every GET path above.
    server_.Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        if (!ServeFile(Inside(req.path), res, false)) res.status = 404;
    });
}
