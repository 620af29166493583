#include "tests/support/XvfbDisplay.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

XvfbDisplay::XvfbDisplay() {
    int fds[2];
    if (pipe(fds) != 0) {
        why_ = "no pipe for Xvfb";
        return;
    }
    // Xvfb writes the display number it took to the given descriptor once it accepts clients.
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        pid_ = -1;
        why_ = std::string("Xvfb cannot be started (") + std::strerror(spawned) + "); install it with scripts/deps";
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        why_ = "Xvfb started but gave no display number within 10 s";
        return;
    }
    display_ = ":" + number;
}

const XvfbDisplay& XvfbDisplay::Shared() {
    static const XvfbDisplay display;
    return display;
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ <= 0) return;
    // A terminate that lands just before the server goes back to waiting for clients is only
    // seen at its next timer, minutes later; asking again soon ends it, and a server that still
    // does not end is killed rather than holding up the test program's exit.
    for (int attempt = 0; attempt < 20; ++attempt) {
        kill(pid_, SIGTERM);
        for (int check = 0; check < 10; ++check) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            usleep(10 * 1000);
        }
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

void XvfbDisplay::UseInThisProcess() const {
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

}  // namespace testing_support
