// The camera through the hero's jump into the finale arena: on real races (the race autoplay on
// the shipped levels), at every frame from the hero's finale entry to the duel's start, the hero
// is inside the picture, in a landscape and in a portrait window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "framework/GameEvents.h"
#include "game/CameraController.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "tests/support/ShippedGame.h"

namespace {

class Moments final : public GameEvents::Sink {
public:
    bool finale = false;
    bool duel = false;
    void OnGameEvent(std::string_view event, std::initializer_list<GameEvents::Field>) override {
        finale = finale || event == "finale_entered";
        duel = duel || event == "duel_start";
    }
};

struct JumpCase {
    int level;     // display level (its scene follows the first normal one)
    float aspect;  // the window's width over height
};

class FinaleCameraTest : public ::testing::TestWithParam<JumpCase> {
protected:
    void SetUp() override { GameEvents::SetSink(&moments); }
    void TearDown() override { GameEvents::SetSink(nullptr); }
    Moments moments;
};

TEST_P(FinaleCameraTest, TheHeroStaysInThePictureFromTheFinaleEntryToTheDuel) {
    const JumpCase c = GetParam();
    testing_support::ShippedGame game(testing_support::ShippedGame::Hero::Racing);
    ASSERT_TRUE(game.ok()) << game.why();
    constexpr int kFirstNormalScene = 4;
    if (c.level != 1) {
        ASSERT_TRUE(game.PlayScene(kFirstNormalScene + c.level - 1));
    }
    CameraController* cameraController = GameManager::Instance()->MainCamera();
    ASSERT_NE(cameraController, nullptr);
    engine::Camera& camera = *cameraController->Camera();
    camera.SetAspect(c.aspect);
    for (int frame = 0; frame < 4 * 60 * 60 && !moments.finale; ++frame) game.Step();
    ASSERT_TRUE(moments.finale) << "the hero reaches the finale";
    const CharacterControll* hero = GameManager::Instance()->CurrentLevelManager()->Player.Get();
    int frames = 0;
    while (!moments.duel && frames < 5 * 60) {
        const engine::Vec3 v = camera.WorldToViewportPoint(hero->transform().position());
        EXPECT_TRUE(v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f)
            << "frame " << frames << " after the finale entry: the hero at (" << v.x << ", " << v.y << ", " << v.z
            << ") of the picture";
        game.Step();
        ++frames;
    }
    EXPECT_TRUE(moments.duel);
    const engine::Vec3 v = camera.WorldToViewportPoint(hero->transform().position());
    EXPECT_TRUE(v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f) << "as the duel starts";
    EXPECT_GT(frames, 60) << "the jump lasts its 1.3 s";
}

INSTANTIATE_TEST_SUITE_P(Levels, FinaleCameraTest,
                         ::testing::Values(JumpCase{1, 16.0f / 9.0f}, JumpCase{1, 9.0f / 16.0f}, JumpCase{12, 16.0f / 9.0f},
                                           JumpCase{24, 9.0f / 16.0f}),
                         [](const ::testing::TestParamInfo<JumpCase>& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.aspect > 1.0f ? "Landscape" : "Portrait");
                         });

}  // namespace
