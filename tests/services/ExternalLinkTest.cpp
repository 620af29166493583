// Store addresses reach the desktop's opener as the store's web page; the event stream keeps
// the address the game asked for.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/ExternalLink.h"
#include "tests/support/RecordingUrlOpener.h"

namespace {

// ExternalLink keeps its opener and web page pattern in static state. TearDown resets both, so no
// later test inherits the pattern or a pointer to the destroyed opener.
class ExternalLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The package name from the store address takes the place of {id}.
        ExternalLink::SetStoreWebPage("https://store.example/apps/details?id={id}");
        ExternalLink::SetOpener(&opener);
    }
    void TearDown() override {
        ExternalLink::SetOpener(nullptr);
        ExternalLink::SetStoreWebPage({});
    }
    testing_support::RecordingUrlOpener opener;
};

TEST_F(ExternalLinkTest, AStoreAddressOpensThePackagesWebPage) {
    // An empty opened means the address is refused. In the accepted store addresses only the id is
    // carried over: the referrer and hl parameters are dropped, and the id is found even when it
    // is not the first parameter. Ordinary web addresses pass unchanged.
    struct Case {
        const char* url;
        std::optional<std::string> opened;
    } cases[] = {
        {"market://details?id=com.iconrush.game", "https://store.example/apps/details?id=com.iconrush.game"},
        {"market://details?id=com.example.block_drop&referrer=utm_source%3Dgame",
         "https://store.example/apps/details?id=com.example.block_drop"},
        {"market://details?hl=en&id=com.example.game", "https://store.example/apps/details?id=com.example.game"},
        {"https://example.org/page?id=1", "https://example.org/page?id=1"},
        // A package that is no plain id could carry anything into the web address.
        {"market://details?id=com.x/../../evil", std::nullopt},
        {"market://details?id=a%26b", std::nullopt},
        {"market://details?id=", std::nullopt},
        {"market://details?q=game", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The recorder collects across calls, so it is emptied to compare this case alone.
        opener.urls.clear();
        // ForOpener only works out the address, while Open hands it on. The three checks tie them
        // together: the same address, a true result exactly when there is one, and no call to the
        // opener on a refusal.
        EXPECT_EQ(ExternalLink::ForOpener(c.url), c.opened);
        EXPECT_EQ(ExternalLink::Open(c.url), c.opened.has_value());
        EXPECT_EQ(opener.urls, c.opened ? std::vector<std::string>{*c.opened} : std::vector<std::string>{});
    }
}

TEST_F(ExternalLinkTest, WithNoPatternStoreAddressesGoAsTheyAre) {
    // An empty pattern switches the rewriting off, and the market address itself reaches the
    // opener.
    ExternalLink::SetStoreWebPage({});
    EXPECT_TRUE(ExternalLink::Open("market://details?id=com.iconrush.game"));
    EXPECT_EQ(opener.urls, std::vector<std::string>{"market://details?id=com.iconrush.game"});
}

}  // namespace
