/*
 * Filters an address, then tries the desktop's ways of opening it in turn. Open refuses what
 * IsOpenable rejects, looks for xdg-open with IsOnPath, asks SDL where its version has the call,
 * and falls back to Spawn. The one state kept is whether the missing opener was already logged.
 */
#include "platform/SystemUrlOpener.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {

bool SystemUrlOpener::IsOpenable(std::string_view url) {
    // Unsigned, so that bytes from 0x80 up do not count as negative and get refused as control
    // characters.
    for (const unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    for (std::string_view scheme : {"http://", "https://", "market://"}) {
        if (url.size() <= scheme.size()) continue;
        bool same = true;
        // Only the address is lower-cased, so the schemes in the list must be written in lower
        // case.
        for (std::size_t i = 0; i < scheme.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
        if (same) return true;
    }
    return false;
}

bool SystemUrlOpener::IsOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (true) {
        const std::size_t end = rest.find(':');
        const std::string dir(rest.substr(0, end));
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        // The last folder has no colon after it, so it is tested before the loop ends here.
        if (end == std::string_view::npos) return false;
        rest.remove_prefix(end + 1);
    }
}

bool SystemUrlOpener::Spawn(const std::string& program, const std::string& url) {
    std::string programArg = program, urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    // A signal can interrupt the wait; it is repeated so that the child is still reaped.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SystemUrlOpener::Open(std::string_view url) {
    const std::string address(url);
    if (!IsOpenable(url)) {
        engine::Log::Warning("refused to open the address '" + address + "'");
        return false;
    }
    // SDL starts xdg-open detached and answers success whether it ran or not, so whether the
    // desktop has it is asked first.
    if (IsOnPath("xdg-open")) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
        if (SDL_OpenURL(address.c_str()) == 0) return true;
#endif
        if (Spawn("xdg-open", address)) return true;
    }
    // Once: a desktop without an opener stays without one, and the game goes on either way.
    if (!reportedNoOpener_) {
        reportedNoOpener_ = true;
        engine::Log::Warning("could not open '" + address + "': no program opens web addresses here (xdg-open)");
    }
    return false;
}

}  // namespace platform
