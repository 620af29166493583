/*
 * Checks that the scale animation plays in full on the first show and again after the object is
 * switched off and on.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "obstacles/SpeedUpControll.h"

namespace {

// Each show pops the object to 1.5 at 0.25 s and back to 1 at 0.5 s.
TEST(SpeedUpControllTest, PopsEachTimeItShows) {
    engine::Engine engine;
    engine.System<engine::TweenRunner>().defaultEase = engine::Ease::Linear;
    engine::GameObject& object = engine.scenes().CreateScene("level").CreateObject("Pop");
    object.AddComponent<SpeedUpControll>();
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        // Sixteenths are exact in binary: four steps make 0.25 s, the peak, and five more reach
        // 0.5625 s, past the end at 0.5 s.
        for (int frame = 0; frame < 4; ++frame) engine.Step(1.0f / 16.0f);
        EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.5f);
        EXPECT_FLOAT_EQ(object.transform().localScale().z, 1.5f);
        for (int frame = 0; frame < 5; ++frame) engine.Step(1.0f / 16.0f);
        EXPECT_FLOAT_EQ(object.transform().localScale().y, 1.0f);
        // Hiding and showing again is what starts the next pass's pop.
        object.SetActive(false);
        object.SetActive(true);
    }
}

}  // namespace
