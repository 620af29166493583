// The fill bar: at once, eased over a time, clamped, and a new value stopping the old easing.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "ui/UIImageFill.h"

namespace {

// A filled image that starts empty, with the bar on the same object, stepped by hand so that the
// easing depends on no real clock.
class UIImageFillTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& object = engine.scenes().CreateScene("main").CreateObject("Bar");
        image = &object.AddComponent<engine::Image>();
        image->type = engine::Image::Type::Filled;
        image->fillAmount = 0.0f;
        bar = &object.AddComponent<UIImageFill>();
        bar->image = *image;
    }
    void Seconds(float s) {
        // Fifty steps of 0.02 s make a second; adding 0.5 rounds to the nearest step, so 0.5 s is
        // 25 steps.
        for (int i = 0; i < static_cast<int>(s * 50.0f + 0.5f); ++i) engine.Step(0.02f);
    }

    engine::Engine engine;
    engine::Image* image = nullptr;
    UIImageFill* bar = nullptr;
};

TEST_F(UIImageFillTest, ZeroTimeSetsAtOnceAndValuesAreClampedToAWholeBar) {
    // A value that is not a number passes no ordinary comparison, so it needs a case of its own
    // and must end as an empty bar.
    for (const auto& [percent, shown] : {std::pair{0.4f, 0.4f}, {1.7f, 1.0f}, {-0.2f, 0.0f},
                                         {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        bar->SetValue(percent, 0.0f);
        EXPECT_FLOAT_EQ(image->fillAmount, shown) << percent;
    }
}

TEST_F(UIImageFillTest, ATimeEasesInAndOutAndANewValueStopsTheRunningOne) {
    bar->SetValue(1.0f, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.02f);  // half way at half time: the ease is symmetric
    bar->SetValue(0.2f, 0.0f);
    // A full second is longer than what was left of the first easing, so it would show if it were
    // still running.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.2f) << "the first easing would have carried on to 1";
    // There is no way to ease from a start that is not a number, so the bar must take 0.7 at once,
    // checked before a single step and again afterwards.
    image->fillAmount = std::numeric_limits<float>::quiet_NaN();
    bar->SetValue(0.7f, 0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.7f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.7f);
}

}  // namespace
