#include "tests/support/ProcessStatics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "data/GameContent.h"
#include "engine/render/RenderSettings.h"
#include "framework/SimplePool.h"
#include "framework/SingletonTemplates.h"
#include "services/TamberRemoteConfig.h"

namespace {

// The tests run in this order in one process: the first leaves every static changed, the
// second must find them all as a fresh process has them.
TEST(ProcessStatics, DirtiedByOneTest) {
    engine::Time::time = 42.0;
    engine::Time::timeScale = 0.0f;
    engine::Time::frameCount = 900;
    engine::Random::Seed(99);
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogDensity = 0.5f;
    engine::RenderSettings::skybox = std::make_shared<engine::Material>();
    engine::AudioListener::volume = 0.1f;
    engine::AudioListener::pause = true;
    GameContent::Set(nullptr, nullptr, 12);
    SingletonTemplates::SetProvider([](std::string_view) -> const engine::GameObject* { return nullptr; });
    const std::map<std::string, std::string, std::less<>> values{{"key", "7"}};
    TamberRemoteConfig::OnLoadConfig(&values);
    ASSERT_EQ(TamberRemoteConfig::LocalIntConfig("key", 0), 7);
}

TEST(ProcessStatics, CleanInTheNextTest) {
    EXPECT_EQ(engine::Time::time, 0.0);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::Time::frameCount, 0);
    const std::uint32_t drawn = engine::Random::NextU32();
    engine::Random::Reset();  // the generator as a fresh process has it
    EXPECT_EQ(drawn, engine::Random::NextU32());
    EXPECT_FALSE(engine::RenderSettings::fog);
    EXPECT_EQ(engine::RenderSettings::fogDensity, 0.01f);
    EXPECT_EQ(engine::RenderSettings::skybox, nullptr);
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause);
    EXPECT_EQ(SimplePool::Storage(), nullptr);
    EXPECT_EQ(GameContent::sceneCount(), 0);
    EXPECT_EQ(TamberRemoteConfig::LocalIntConfig("key", 0), 0);
}

// Every library with such statics that this program links has its reset registered.
TEST(ProcessStatics, EveryLinkedStaticIsRegistered) {
    const std::string names = " " + testing_support::ProcessStatics::Names() + " ";
    for (const char* name : {" time ", " random ", " render settings ", " audio listener ", " pools ", " templates ", " content ",
                             " remote config "}) {
        EXPECT_NE(names.find(name), std::string::npos) << name << " in" << names;
    }
}

}  // namespace
