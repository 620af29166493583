#pragma once
#include <string_view>

namespace platform {
class UrlOpener;
}

// Where the game sends the player out to a web address (its store page, a promoted app). Every
// address is told to the event stream ("open_url"); the desktop client installs the system's
// opener, so headless runs only emit the event.
class ExternalLink {
public:
    // The opener of this run (null: none); the caller keeps it alive while it is set.
    static void SetOpener(platform::UrlOpener* opener) { opener_ = opener; }
    // True when an opener took the address.
    static bool Open(std::string_view url);

private:
    static inline platform::UrlOpener* opener_ = nullptr;
};
