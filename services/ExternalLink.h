#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class UrlOpener;
}

// Where the game sends the player out to a web address (its store page, a promoted app). Every
// address is told to the event stream ("open_url"); the desktop client installs the system's
// opener, so headless runs only emit the event. A store address ("market://details?id=PACKAGE")
// reaches the opener as the store's web page for the package (StorePageLinks sets the pattern).
class ExternalLink {
public:
    // The opener of this run (null: none); the caller keeps it alive while it is set.
    static void SetOpener(platform::UrlOpener* opener) { opener_ = opener; }
    // True when an opener took the address.
    static bool Open(std::string_view url);

    // The web page pattern for store addresses, "{id}" standing for the package; empty: store
    // addresses go to the opener as they are.
    static void SetStoreWebPage(std::string pattern) { storeWebPage_ = std::move(pattern); }
    static const std::string& StoreWebPage() { return storeWebPage_; }
    // The address the opener is given: a store address's web page, any other address as it is.
    // Empty when a store address names no plain package id (letters, digits, '.', '_'), which
    // could otherwise carry anything into the web address.
    static std::optional<std::string> ForOpener(std::string_view url);

private:
    static inline platform::UrlOpener* opener_ = nullptr;
    static inline std::string storeWebPage_;
};
