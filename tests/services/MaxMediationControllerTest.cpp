// The interstitial's load cycle: back-off after failures, a reload after every use.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "platform/AdNetwork.h"
#include "platform/HouseAdNetwork.h"
#include "services/AdEnums.h"
#include "services/AdManager.h"
#include "services/MaxMediationController.h"

namespace {

class MaxMediationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<platform::HouseAdNetwork>(platform::HouseAdNetwork::Settings{false, 0.1f, 1.0f, 204});
        network = owned.get();
        platform::AdNetwork::Install(std::move(owned));
        engine::GameObject& object = engine.scenes().CreateScene("main").CreateObject("Ads");
        ads = &object.AddComponent<AdManager>();
        mediation = &object.AddComponent<MaxMediationController>();
        ads->MaxMediation = mediation;
        mediation->adsManager = ads;
    }
    void TearDown() override { platform::AdNetwork::Install(nullptr); }

    void StepSeconds(float seconds) {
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
    const float expected[] = {2.0f, 4.0f, 8.0f, 16.0f};
    for (float delay : expected) {
        ASSERT_GT(mediation->interstitialReloadIn(), 0.0f);
        EXPECT_NEAR(mediation->interstitialReloadIn(), delay, 0.5f);
        StepSeconds(delay + 0.15f);  // the reload, then its failure
    }
    EXPECT_EQ(mediation->interstitialRetryAttempt, 5);
    network->SetSettings({true, 0.1f, 1.0f, 204});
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
    EXPECT_TRUE(ads->ShowBanner(1));
    EXPECT_TRUE(network->bannerVisible());
    EXPECT_TRUE(ads->HideBanner(1));
    EXPECT_FALSE(network->bannerVisible());
}

TEST_F(MaxMediationControllerTest, ASecondFacadeDestroysItself) {
    engine::GameObject& second = engine.scenes().GetSceneAt(0).CreateObject("Ads 2");
    const engine::Handle<engine::GameObject> duplicate(&second);
    second.AddComponent<AdManager>();
    EXPECT_TRUE(second.IsDestroying());
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(AdManager::Instance(), ads);
}

}  // namespace
