/*
 * Turns addresses into one canonical "host:port" text, so that deciding where a creative may come
 * from is a plain string comparison. HostOf does this for full addresses and AllowedHosts for the
 * endpoint and the listed hosts, both through SplitHost, and IsAllowed looks for an exact match.
 * What cannot be parsed matches nothing.
 */
#include "services/CreativeSource.h"

#include <algorithm>
#include <cctype>

namespace {

// The prefix must be given in lower case; only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
           });
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "host[:port]" split; false when the port is not a number from 1 to 65535 or the host is
// empty or holds characters no host name has.
bool SplitHost(std::string_view authority, std::string& host, std::string& port) {
    std::size_t colon = std::string_view::npos;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        // The brackets stay part of the host, so the colons inside are not taken for the port's:
        // "[::1]:8080" gives "[::1]" and "8080".
        host = Lower(authority.substr(0, close + 1));
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return false;
            colon = close + 1;
        }
    } else {
        // Without a colon the whole text is the host. With two, as in "a:b:80", the host becomes
        // "a:b" and fails the character check.
        colon = authority.rfind(':');
        host = Lower(authority.substr(0, colon));
        for (const char c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
    }
    if (host.empty() || host == "[]") return false;
    port.clear();
    if (colon == std::string_view::npos) return true;
    const std::string_view digits = authority.substr(colon + 1);
    // Five digits at most keep the value below 100000, so the sum cannot overflow.
    if (digits.empty() || digits.size() > 5) return false;
    long value = 0;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return false;
    // Written back from the number, so that "0080" and "80" compare equal.
    port = std::to_string(value);
    return true;
}

}  // namespace

std::optional<std::string> CreativeSource::HostOf(std::string_view url) {
    std::string_view rest;
    std::string defaultPort;
    if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
        defaultPort = "80";
    } else if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
        defaultPort = "443";
    } else {
        return std::nullopt;
    }
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // User names ("http://trusted@other/") and backslashes are read differently by different
    // URL readers: an address with either is nobody's.
    if (authority.find('@') != std::string_view::npos || url.find('\\') != std::string_view::npos) return std::nullopt;
    std::string host, port;
    if (!SplitHost(authority, host, port)) return std::nullopt;
    return host + ":" + (port.empty() ? defaultPort : port);
}

std::vector<std::string> CreativeSource::AllowedHosts(std::string_view endpoint, const std::vector<std::string>& listed) {
    std::vector<std::string> allowed;
    if (std::optional<std::string> own = HostOf(endpoint)) allowed.push_back(*own);
    for (const std::string& entry : listed) {
        std::string host, port;
        // A malformed entry is skipped without spoiling the rest of the list.
        if (!SplitHost(entry, host, port)) continue;
        if (!port.empty()) {
            allowed.push_back(host + ":" + port);
        } else {
            // A host without a port has no scheme to choose one by, so "cdn.example" allows both
            // ":80" and ":443" and no other port.
            allowed.push_back(host + ":80");
            allowed.push_back(host + ":443");
        }
    }
    return allowed;
}

bool CreativeSource::IsAllowed(std::string_view creative, const std::vector<std::string>& allowed) {
    const std::optional<std::string> host = HostOf(creative);
    return host && std::find(allowed.begin(), allowed.end(), *host) != allowed.end();
}
