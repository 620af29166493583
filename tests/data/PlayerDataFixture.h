#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/PlayerDataManager.h"
#include "data/catalogues/DataLuckyWheel.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "tests/support/TestSupport.h"

namespace data_test {

// A main scene with the player data object, the store opened on a fresh temporary folder,
// the log captured.
class PlayerDataFixture : public ::testing::Test {
protected:
    static constexpr int kSpinDaily = 3;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::Prefs::Open(dataDir_, &error)) << error;
        engine::Random::Seed(12345);
        wheel_->NumberSpinDaily = kSpinDaily;
        manager_ = &NewManager();
    }

    void TearDown() override { engine::Prefs::Close(); }

    // Another manager on the same store, as after a restart of the game.
    PlayerDataManager& NewManager() {
        auto& manager = scene_.CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>();
        manager.DataLuckyWheel = wheel_;
        return manager;
    }

    // Closes and reopens the store on the same folder.
    void ReopenStore() {
        engine::Prefs::Close();
        std::string error;
        ASSERT_TRUE(engine::Prefs::Open(dataDir_, &error)) << error;
    }

    int Errors() const { return log_.Count(engine::LogLevel::Error); }

    testing_support::TempDir temp_;
    testing_support::LogCapture log_;
    const std::filesystem::path dataDir_ = temp_.path() / "data";
    engine::Engine engine_;
    engine::Scene& scene_ = engine_.scenes().CreateScene("main", 0);
    std::shared_ptr<DataLuckyWheel> wheel_ = std::make_shared<DataLuckyWheel>();
    PlayerDataManager* manager_ = nullptr;
};

}  // namespace data_test
