#pragma once
#include <string_view>

namespace platform {

// Opens a web address (a store page, a promoted app's link) outside the game.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address was refused or nothing could open it.
    virtual bool Open(std::string_view url) = 0;
};

}  // namespace platform
