/*
 * Checks that Yielders hands out shared wait objects, one for each hundredth of a second, and that
 * sequences can await them repeatedly. The first two tests look at the identity and number of the
 * objects; the last drives a routine through an engine with a fixed step and reads the frames from
 * its journal.
 */
#include "framework/Yielders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

struct SameWaitCase {
    float a;
    float b;
    bool same;
    float seconds;  // of Get(b)
};

TEST(Yielders, WaitsAreKeyedToTheNearestHundredth) {
    // Rounding decides the key: 0.504 is 50.4 hundredths and becomes 50, 0.999 becomes 100, and
    // 0.51 stays at 51.
    const std::vector<SameWaitCase> cases = {
        {0.5f, 0.504f, true, 0.5f},  {0.5f, 0.496f, true, 0.5f}, {0.5f, 0.5f, true, 0.5f},
        {0.5f, 0.51f, false, 0.51f}, {0.5f, 0.49f, false, 0.49f}, {1.0f, 0.999f, true, 1.0f},
        {0.0f, 0.004f, true, 0.0f},  {2.25f, 2.254f, true, 2.25f}, {0.1f, 0.2f, false, 0.2f},
    };
    for (const SameWaitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
        const engine::Wait& a = Yielders::Get(c.a);
        const engine::Wait& b = Yielders::Get(c.b);
        // Compares addresses: the same key must give the very same object.
        EXPECT_EQ(&a == &b, c.same);
        EXPECT_FLOAT_EQ(b.seconds(), c.seconds);
    }
}

TEST(Yielders, RepeatedUseAddsNothing) {
    Yielders::Get(0.75f);
    const int count = Yielders::Count();
    // Adds 0 to 0.004, which always rounds back to 75 hundredths.
    for (int i = 0; i < 100; ++i) Yielders::Get(0.75f + 0.001f * static_cast<float>(i % 5));
    EXPECT_EQ(Yielders::Count(), count);
}

// Records the frames on which the steps of a sequence ran.
class Sequence : public engine::Component {
public:
    std::vector<std::string> journal;

    engine::Routine Run() {
        journal.push_back("start " + std::to_string(engine::Time::frameCount));
        co_await Yielders::Get(0.504f);
        journal.push_back("waited " + std::to_string(engine::Time::frameCount));
        co_await Yielders::EndOffFrame;
        journal.push_back("end of frame " + std::to_string(engine::Time::frameCount));
        // Awaits the same object a second time; it must count from now, giving frame 4 + 4 = 8.
        co_await Yielders::Get(0.504f);
        journal.push_back("again " + std::to_string(engine::Time::frameCount));
    }
};

TEST(Yielders, SharedWaitsDriveSequences) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("level", 4);
    Sequence& sequence = scene.CreateObject("seq").AddComponent<Sequence>();
    engine::StartRoutine(sequence, sequence.Run());
    for (int i = 0; i < 12; ++i) engine.Step(0.125f);
    // 0.5 s is four frames of 0.125 s.
    EXPECT_EQ(sequence.journal,
              (std::vector<std::string>{"start 0", "waited 4", "end of frame 4", "again 8"}));
}

}  // namespace
