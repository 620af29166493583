#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "obstacles/PieceWall.h"
#include "obstacles/PieceWallControll.h"

namespace {

class PieceWallTest : public ::testing::Test {
protected:
    PieceWallTest() {
        engine::GameObject& object = scene.CreateObject("Wall");
        object.AddComponent<engine::BoxCollider>().SetTrigger(true);
        wall = &object.AddComponent<PieceWall>();
        state = &object.AddComponent<PieceWallControll>();
        wall->PieceWallControll = state;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& brick = scene.CreateObject("Brick", &object.transform());
            engine::RigidbodySettings settings;
            settings.isKinematic = true;
            wall->listPieceWall.emplace_back(brick.AddComponent<engine::Rigidbody>(settings));
        }
        engine.Step(1.0f / 60.0f);
    }
    bool Released() const {
        for (const auto& brick : wall->listPieceWall)
            if (brick->isKinematic()) return false;
        return true;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("level");
    PieceWall* wall = nullptr;
    PieceWallControll* state = nullptr;
};

TEST_F(PieceWallTest, WhatEntersDecidesByItsTag) {
    const struct {
        const char* tag;
        bool brokenBefore;
        bool released, brokenAfter;
    } cases[] = {
        {"RightHand", false, true, false},    // the punch sequence marks it broken, not the fist
        {"BotRightHand", false, true, false},
        {"Ragdoll", false, true, false},
        {"Boss", false, true, true},
        {"LeftHand", false, false, false},
        {"Player", false, false, false},
        {"RightHand", true, false, true},     // an already broken wall ignores fists ...
        {"Boss", true, false, true},          // ... and the boss
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.brokenBefore ? " on a broken wall" : ""));
        for (const auto& brick : wall->listPieceWall) brick->SetKinematic(true);
        state->isBrooked = c.brokenBefore;
        engine::GameObject& body = scene.CreateObject("Body");
        body.SetTag(c.tag);
        wall->OnTriggerEnter(body);
        EXPECT_EQ(Released(), c.released);
        EXPECT_EQ(state->isBrooked, c.brokenAfter);
    }
}

TEST_F(PieceWallTest, StartFetchesTheVolumeAndTheEndgameBreaksTheWall) {
    EXPECT_EQ(wall->collider.Get(), wall->GetComponent<engine::Collider>());
    wall->SetWhenendgame();
    EXPECT_TRUE(Released());
    EXPECT_TRUE(state->isBrooked);
}

}  // namespace
