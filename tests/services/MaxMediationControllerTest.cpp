// The interstitial's load cycle: back-off after failures, a reload after every use.
#include <gtest/gtest.h>

#include "data/PlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "tests/support/TestSupport.h"
#include "platform/AdNetwork.h"
#include "platform/HouseAdNetwork.h"
#include "services/AdEnums.h"
#include "services/AdManager.h"
#include "services/MaxMediationController.h"
#include "services/SdkManager.h"

namespace {

// Drives the ad facade and its mediation controller against a simulated ad network, with time
// moved on in frames, so a wait of half a minute needs no real waiting. A test chooses how the
// network answers, calls Init on the facade, then steps the engine to let loads, retries and
// closings happen. Requests go in through the facade; results are read back from the network, the
// controller's retry state or the registry. The installed network and the registry are reached
// globally, so what a test puts there has to be taken out again.
class MaxMediationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The leading false makes loads fail; tests that need an ad switch it to true before Init.
        auto owned = std::make_unique<platform::HouseAdNetwork>(platform::HouseAdNetwork::Settings{false, 0.1f, 1.0f, 204});
        // Taken before the move, because Install receives the ownership; the pointer is good until
        // TearDown replaces the network.
        network = owned.get();
        platform::AdNetwork::Install(std::move(owned));
        engine::GameObject& object = engine.scenes().CreateScene("main").CreateObject("Ads");
        ads = &object.AddComponent<AdManager>();
        mediation = &object.AddComponent<MaxMediationController>();
        // Facade and controller refer to each other, so both links are set before a test calls
        // Init.
        ads->MaxMediation = mediation;
        mediation->adsManager = ads;
    }
    void TearDown() override { platform::AdNetwork::Install(nullptr); }

    void StepSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.2 s gives 12 steps, and a product just under a
        // whole number loses none.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.Step(1.0f / 60.0f);
    }

    engine::Engine engine;
    platform::HouseAdNetwork* network = nullptr;
    AdManager* ads = nullptr;
    MaxMediationController* mediation = nullptr;
};

TEST_F(MaxMediationControllerTest, LoadFailuresBackOffAndASuccessStartsAgain) {
    ads->Init();
    StepSeconds(0.2f);  // initialised, first load failed
    // The first failure already counts as attempt 1, so the waits start at 2 s and not at
    // RetryDelay(0), which is 1 s.
    const float expected[] = {2.0f, 4.0f, 8.0f, 16.0f};
    for (float delay : expected) {
        ASSERT_GT(mediation->interstitialReloadIn(), 0.0f);
        // The tolerance covers the time already run off the countdown since the failure.
        EXPECT_NEAR(mediation->interstitialReloadIn(), delay, 0.5f);
        StepSeconds(delay + 0.15f);  // the reload, then its failure
    }
    // One failure after Init and one for each of the four waits make five, so the reload now
    // pending is 32 s away.
    EXPECT_EQ(mediation->interstitialRetryAttempt, 5);
    network->SetSettings({true, 0.1f, 1.0f, 204});
    // Outlasts the 32 s wait plus the load, which now succeeds and sets the count back to 0.
    StepSeconds(33.0f);
    EXPECT_EQ(mediation->interstitialRetryAttempt, 0);
    EXPECT_TRUE(mediation->IsLoadInterstitial());
}

TEST_F(MaxMediationControllerTest, AShownInterstitialIsReplacedAfterItCloses) {
    network->SetSettings({true, 0.1f, 1.0f, 204});
    ads->Init();
    StepSeconds(0.3f);
    ASSERT_TRUE(ads->IsInterstitialLoaded(AdEnums::INTERSTITIAL));
    EXPECT_TRUE(ads->ShowInterstitial("end_game_win", AdEnums::INTERSTITIAL));
    EXPECT_EQ(network->showingPlacement(), "end_game_win");
    // Refused while the first is still on screen; the count of 1 below shows that it was not
    // queued either.
    EXPECT_FALSE(ads->ShowInterstitial("end_game_lose", AdEnums::INTERSTITIAL));
    StepSeconds(1.3f);  // closes by itself, and a new one loads
    EXPECT_EQ(network->showingPlacement(), "");
    EXPECT_EQ(network->interstitialsShown(), 1);
    EXPECT_TRUE(ads->IsInterstitialLoaded(AdEnums::INTERSTITIAL));
}

TEST_F(MaxMediationControllerTest, TheBannerIsCreatedHiddenAndShownOnRequest) {
    network->SetSettings({true, 0.1f, 1.0f, 204});
    ads->Init();
    StepSeconds(0.1f);
    EXPECT_TRUE(network->bannerCreated());
    EXPECT_FALSE(network->bannerVisible());
    EXPECT_EQ(network->bannerBackground(), 0x000000ffu);
    // Init alone leaves the banner created but hidden; it takes this request to make it visible.
    EXPECT_TRUE(ads->ShowBanner(1));
    EXPECT_TRUE(network->bannerVisible());
    EXPECT_TRUE(ads->HideBanner(1));
    EXPECT_FALSE(network->bannerVisible());
}

TEST_F(MaxMediationControllerTest, WithNoConnectionTheBannerStripIsNotShown) {
    network->SetSettings({true, 0.1f, 1.0f, 204, false});
    ads->Init();
    StepSeconds(0.1f);
    // True means the request was taken, not that a banner can be seen.
    EXPECT_TRUE(ads->ShowBanner(1));
    EXPECT_FALSE(network->bannerVisible());
    // No frame is stepped after this: the earlier request still stands, and the returning
    // connection alone makes the banner visible.
    network->SetSettings({true, 0.1f, 1.0f, 204, true});
    EXPECT_TRUE(network->bannerVisible()) << "shown once the connection is back";
}

TEST_F(MaxMediationControllerTest, ABannerAskedForBeforeTheSdkStartedShowsOnceItHas) {
    ads->Init();
    EXPECT_TRUE(ads->ShowBanner(1));  // as the game controller does, right after Init
    // Nothing exists to show yet, so the request has to be remembered until start-up creates the
    // banner.
    EXPECT_FALSE(network->bannerCreated());
    StepSeconds(0.1f);
    EXPECT_TRUE(network->bannerVisible());
}

TEST_F(MaxMediationControllerTest, ASecondFacadeDestroysItself) {
    engine::GameObject& second = engine.scenes().GetSceneAt(0).CreateObject("Ads 2");
    // A handle, because the reference dangles once the step below has destroyed the object.
    const engine::Handle<engine::GameObject> duplicate(&second);
    second.AddComponent<AdManager>();
    EXPECT_TRUE(second.IsDestroying());
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(AdManager::Instance(), ads);
}

TEST(MaxMediationRetryTest, TheDelayDoublesFromTwoSecondsUpToSixtyFour) {
    // Two to the power of the attempt, held at 64: attempt 6 gives 64, and attempt 7 would
    // otherwise give 128.
    const float expected[] = {1, 2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 0; attempt < 9; ++attempt)
        EXPECT_EQ(MaxMediationController::RetryDelay(attempt), expected[attempt]) << attempt;
    // A count far past the cap must not overflow on the way to it.
    EXPECT_EQ(MaxMediationController::RetryDelay(1000), 64.0f);
}

TEST_F(MaxMediationControllerTest, TheFirstFacadeHoldsTheRegistrySlotUntilItGoes) {
    SdkManager& registry = SdkManager::Instance();
    EXPECT_EQ(registry.AdsManager, ads);
    AdManager other;  // never woken: a facade that was not first
    registry.RegisterService(ServiceType::ADVERTISEMENT, &other);
    EXPECT_EQ(registry.AdsManager, ads) << "the first registration wins";
    // A null registration does not empty a slot that is taken; only the owner's destruction does
    // so here.
    registry.RegisterService(ServiceType::ADVERTISEMENT, static_cast<IAdsManager*>(nullptr));
    EXPECT_EQ(registry.AdsManager, ads);
    engine.Destroy(ads->gameObject());
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(registry.AdsManager, nullptr);
    // Other kinds go to their own slots, or nowhere.
    registry.RegisterService(ServiceType::PAYMENT, &other);
    EXPECT_EQ(registry.AdsManager, nullptr);
    // With the first owner gone the slot is free, so the facade refused earlier is now accepted.
    registry.RegisterService(ServiceType::ADVERTISEMENT, &other);
    EXPECT_EQ(registry.AdsManager, &other);
    // The registry outlives this test while the facade it points to is a local, so the slot is
    // emptied by hand.
    registry.AdsManager = nullptr;
}

TEST_F(MaxMediationControllerTest, AWatchedVideoPaysThroughTheFacadeAndMarksThePlayCounter) {
    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
    // Starts at 5 so that the -1 read from the store below can only come from the reward.
    engine.scenes().GetSceneAt(0).CreateObject("PlayerData").AddComponent<PlayerDataManager>().SetNumberPlay(5);
    network->SetSettings({true, 0.1f, 1.0f, 204});
    ads->Init();
    StepSeconds(0.3f);
    // Amounts are summed, so a second payment would show up as well as a missing one.
    int paid = 0;
    ASSERT_EQ(ads->ShowAdsReward([&](int amount) { paid += amount; }, "video_reward_revive", true),
              RewardAdStatus::ShowVideoReward);
    StepSeconds(1.2f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(engine::Prefs::GetInt("NumberPlay", 0), -1);
    engine::Prefs::Close();
}

TEST_F(MaxMediationControllerTest, ThePlayerClosingARewardedVideoEarlyForfeitsTheReward) {
    network->SetSettings({true, 0.1f, 1.0f, 204});
    ads->Init();
    StepSeconds(0.3f);
    int paid = 0;
    ads->ShowAdsReward([&](int amount) { paid += amount; }, "video_shop_skin", false);
    StepSeconds(0.2f);
    // Without a video on screen, the zero payment below would prove nothing.
    ASSERT_TRUE(network->showingRewarded());
    // Comes 0.2 s into the video, where the paying test lets 1.2 s pass.
    network->CloseShowing();
    StepSeconds(0.1f);
    EXPECT_EQ(network->showingPlacement(), "");
    EXPECT_EQ(paid, 0);
}

}  // namespace
