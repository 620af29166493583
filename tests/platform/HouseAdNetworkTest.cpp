// The shipped local ad network: loads with a latency, shows for a while, closes by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HouseAdNetwork.h"

namespace {

// Turns each callback into a line of text, so that one vector comparison checks which events came,
// in what order and how often. The lambdas keep a pointer to this object, so it must stay alive
// and in place while the network can call them.
struct Recorder {
    std::vector<std::string> events;
    platform::AdNetwork::InterstitialEvents Listen() {
        return {[this](std::string_view u) { events.push_back("loaded " + std::string(u)); },
                [this](std::string_view u, int c) { events.push_back("failed " + std::string(u) + " " + std::to_string(c)); },
                [this](std::string_view u, int) { events.push_back("display failed " + std::string(u)); },
                [this](std::string_view u) { events.push_back("hidden " + std::string(u)); }};
    }
};

TEST(HouseAdNetworkTest, InitialisedOnceFromTheNextPump) {
    platform::HouseAdNetwork network;
    int calls = 0;
    network.Initialize([&] { ++calls; });
    // Initialize only notes the callback; the first Pump runs it, and the second shows that it is
    // not run again.
    EXPECT_EQ(calls, 0);
    network.Pump(0.0f);
    network.Pump(0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(network.IsInitialized());
    // A second caller (the next game's controller on the same network) hears back too.
    int later = 0;
    network.Initialize([&] { ++later; });
    network.Pump(0.0f);
    network.Pump(0.0f);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(calls, 1);
}

TEST(HouseAdNetworkTest, AnInterstitialLoadsShowsAndClosesByItself) {
    // Loading takes 0.5 s and showing 2 s. Pumps of 0.4 and 0.2 add up to 0.6, just past the load;
    // 1.0 and 1.1 add up to 2.1, just past the show.
    platform::HouseAdNetwork network({true, 0.5f, 2.0f, 204});
    Recorder r;
    network.SetInterstitialEvents(r.Listen());
    network.LoadInterstitial("u");
    network.Pump(0.4f);
    EXPECT_FALSE(network.IsInterstitialReady("u"));
    network.Pump(0.2f);
    EXPECT_TRUE(network.IsInterstitialReady("u"));
    network.ShowInterstitial("u", "end_game_win");
    EXPECT_EQ(network.showingPlacement(), "end_game_win");
    network.Pump(1.0f);
    EXPECT_EQ(network.showingPlacement(), "end_game_win");
    network.Pump(1.1f);
    EXPECT_EQ(network.showingPlacement(), "");
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded u", "hidden u"}));
    EXPECT_EQ(network.interstitialsShown(), 1);
}

TEST(HouseAdNetworkTest, NoFillFailsTheLoadAndAShowOfNothingFailsToDisplay) {
    platform::HouseAdNetwork network({false, 0.1f, 2.0f, 204});
    Recorder r;
    network.SetInterstitialEvents(r.Listen());
    network.LoadInterstitial("u");
    network.Pump(0.2f);
    // The load has failed, so nothing is ready: the show reports a display failure and is not
    // counted as shown.
    network.ShowInterstitial("u", "end_game_lose");
    // Lets an event that waits for a pump arrive without moving time on.
    network.Pump(0.0f);
    EXPECT_EQ(r.events, (std::vector<std::string>{"failed u 204", "display failed u"}));
    EXPECT_EQ(network.interstitialsShown(), 0);
}

}  // namespace
