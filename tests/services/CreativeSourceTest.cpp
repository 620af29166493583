// Creatives come from the promotion endpoint's host or the panel's listed hosts, nowhere else.
#include "services/CreativeSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// HostOf gives the host in lower case with its port, filling in 80 for http and 443 for https when
// the address names none. Two addresses can then be compared as plain texts.
TEST(CreativeSourceTest, HostsAreReadAsTheTransferWouldGoThere) {
    struct Case {
        const char* url;
        const char* host;  // nullptr: no address of ours
    };
    // The refused ones include a user part before the @, a port above 65535, a colon with no port
    // after it, a backslash in the host part, other schemes and a missing host.
    const Case cases[] = {
        {"http://127.0.0.1:8080/red.png", "127.0.0.1:8080"},
        {"HTTPS://CDN.Example.com/a.mp4?x=1", "cdn.example.com:443"},
        {"http://promo.test", "promo.test:80"},
        {"http://[::1]:9000/x", "[::1]:9000"},
        {"http://promo.test@127.0.0.1:6379/", nullptr},
        {"http://127.0.0.1:99999/", nullptr},
        {"http://127.0.0.1:/", nullptr},
        {"http://evil.test\\@promo.test/", nullptr},
        {"file:///etc/passwd", nullptr},
        {"ftp://promo.test/", nullptr},
        {"http:///x", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> host = CreativeSource::HostOf(c.url);
        // Comparing the optional itself makes an empty result a failed check instead of an
        // exception.
        if (c.host) EXPECT_EQ(host, std::string(c.host)) << c.url;
        else EXPECT_FALSE(host) << c.url << " read as " << host.value_or("");
    }
}

TEST(CreativeSourceTest, OnlyTheEndpointsHostAndTheListedOnesAreAllowed) {
    // A listed host without a port is allowed on both default ports, so cdn.promo.test passes over
    // http and https. One with a port is allowed on that port only. The entry with a blank in it
    // must not disturb the others.
    const std::vector<std::string> allowed =
        CreativeSource::AllowedHosts("http://127.0.0.1:8080", {"cdn.promo.test", "media.promo.test:8443", "bad host"});
    for (const char* url : {"http://127.0.0.1:8080/red.png", "https://cdn.promo.test/a.png", "http://cdn.promo.test/a.png",
                            "https://media.promo.test:8443/v.mp4"})
        EXPECT_TRUE(CreativeSource::IsAllowed(url, allowed)) << url;
    for (const char* url : {"http://127.0.0.1:6379/", "http://localhost:8080/red.png", "https://cdn.promo.test:8443/a.png",
                            "https://media.promo.test/v.mp4", "http://evil.test/red.png"})
        EXPECT_FALSE(CreativeSource::IsAllowed(url, allowed)) << url;
    // With no endpoint and no list nothing is allowed.
    EXPECT_FALSE(CreativeSource::IsAllowed("http://127.0.0.1:8080/x", CreativeSource::AllowedHosts("", {})));
}

}  // namespace
