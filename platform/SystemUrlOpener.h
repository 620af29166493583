#pragma once
#include <string>
#include <string_view>

#include "platform/UrlOpener.h"

namespace platform {

// The desktop's browser: SDL_OpenURL (SDL 2.0.14 and later), else `xdg-open` run with the
// address as its one argument (no shell sees it); with no xdg-open on the PATH nothing opens,
// which the log says once. Only http, https and market addresses
// without spaces or control characters are opened: the address may come from a download,
// and anything else (a local file, an option for xdg-open) is refused with a warning.
class SystemUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override;

    static bool IsOpenable(std::string_view url);
    // Runs `program url` and waits for it; true when it ran and exited with 0.
    static bool Spawn(const std::string& program, const std::string& url);
    // An executable `program` is in one of PATH's folders.
    static bool IsOnPath(const std::string& program);

private:
    bool reportedNoOpener_ = false;
};

}  // namespace platform
