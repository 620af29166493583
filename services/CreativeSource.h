#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the cross-promotion may fetch a creative from: the promotion endpoint's own host, or a
// host listed in the panel's settings. A downloaded answer names the creatives' addresses, and
// without this it could point the game at any host and port (another service on the player's
// machine, polled at every reshuffle).
class CreativeSource {
public:
    CreativeSource() = delete;

    // "host:port" of an http or https address (host in lower case, the scheme's port when none
    // is given); nullopt when it is no such address, or names a user or holds a backslash.
    static std::optional<std::string> HostOf(std::string_view url);
    // The "host:port" forms `creative` may come from: the endpoint's, and each of `listed`
    // ("host" or "host:port"; "host" stands for its http and https ports).
    static std::vector<std::string> AllowedHosts(std::string_view endpoint, const std::vector<std::string>& listed);
    // `creative` is an http or https address on one of `allowed`.
    static bool IsAllowed(std::string_view creative, const std::vector<std::string>& allowed);
};
