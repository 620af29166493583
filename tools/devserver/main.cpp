// iconrush-devserver [--port N] [--site DIR] [--collect FILE]: serves the remote configuration,
// the cross-promotion answer with its pictures and video, and an analytics collector on
// 127.0.0.1, for trying the game's online paths by hand. Stops on Ctrl+C.
#include <csignal>
#include <iostream>
#include <string>
#include <thread>

#include "tools/devserver/DevServer.h"

namespace {
// The handler does no more than set this flag, since little else is allowed inside a signal
// handler; the watcher thread does the stopping.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
    DevServer::Options options;
    options.site = ICONRUSH_DEVSERVER_SITE;
    options.port = 8765;
    options.log = &std::cout;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        // Taking the value advances `i` past it. A flag that comes last without a value fails
        // hasValue and ends in the usage text.
        if (flag == "--port" && hasValue) options.port = std::atoi(argv[++i]);
        else if (flag == "--site" && hasValue) options.site = argv[++i];
        else if (flag == "--collect" && hasValue) options.collectFile = argv[++i];
        else {
            std::cerr << "usage: iconrush-devserver [--port N (default 8765; 0: any)] [--site DIR] [--collect FILE]\n";
            return 2;
        }
    }
    // Passed as a copy, because the site and collect paths are printed further down.
    DevServer server(options);
    std::string error;
    if (!server.Bind(error)) {
        std::cerr << "iconrush-devserver: " << error << "\n";
        return 1;
    }
    // Read after Bind, so with --port 0 the printed addresses carry the port really chosen.
    const std::string base = server.base();
    std::cout << "Serving " << options.site.string() << " on " << base << "\n"
              << "  remote configuration  " << base << "/config\n"
              << "  cross-promotion       " << base << "/api/cross_promotion?PackageName=com.iconrush.game&Platform=0\n"
              << "  analytics collector   " << base << "/collect  (lines appended to " << options.collectFile.string()
              << ")\n"
              << "Play against it:  iconrush --config-url " << base << "/config --collector-url " << base << "/collect\n"
              << "Ctrl+C stops.\n"
              << std::flush;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Polls ten times a second, as Run holds the main thread until Stop is called.
    std::thread watcher([&server] {
        while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server.Stop();
    });
    server.Run();
    // Run can also return without a signal; the watcher would then loop forever and join would
    // never return. The join must come before `server` is destroyed, since the watcher uses it by
    // reference.
    stopRequested = 1;
    watcher.join();
    return 0;
}
