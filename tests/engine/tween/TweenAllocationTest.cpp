// Shows with a counting allocator (iconrush_alloc_counter) that these per-frame paths do not
// touch the heap.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

using testing_support::AllocationCounter;

using namespace engine;

namespace {

// Every tween loops forever, so none finishes during the measurement and the work per frame stays
// steady.
TEST(TweenAllocationTest, AdvancingTweensAndSequencesAllocatesNothing) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("test");
    float value = 0.0f;
    int completions = 0;
    for (int i = 0; i < 20; ++i) {
        Transform& t = scene.CreateObject("o" + std::to_string(i)).transform();
        Tweens::Move(t, Vec3(1, 2, 3), 0.5f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] { value += 1.0f; });
        Tweens::LocalRotate(t, Vec3(0, 90, 0), 0.3f).SetLoops(-1, LoopType::Incremental);
        Tweens::PunchScale(t, Vec3(0.2f), 0.4f).SetLoops(-1);
        Tweens::Jump(t, Vec3(0, 0, 5), 1.0f, 2, 0.7f).SetLoops(-1, LoopType::Restart);
        Tweens::FloatFromTo(0.0f, 1.0f, 0.25f, [&](float v) { value += v; }).SetLoops(-1, LoopType::Yoyo);
        Tweens::CreateSequence()
            .AppendCallback([&] { ++completions; })
            .Append(Tweens::LocalMoveY(t, 2.0f, 0.2f))
            .Join(Tweens::Scale(t, 1.5f, 0.2f))
            .AppendInterval(0.1f)
            .Append(Tweens::LocalMoveY(t, 0.0f, 0.2f))
            .SetLoops(-1, LoopType::Yoyo);
    }
    // Ten steps let storage that grows during the first frames settle before counting begins.
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);  // warm up

    // Created only after the setup, since building tweens and object names may allocate.
    AllocationCounter counter;
    for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60.0f);
    const long allocations = counter.Count();
    EXPECT_EQ(allocations, 0);
    // The 600 steps last 10 seconds, about 20 passes of each 0.5 second sequence. Requiring more
    // than 10 callbacks per object proves that the sequences really ran.
    EXPECT_GT(completions, 20 * 10);
    // Each object has five tweens and a sequence, plus three tweens inside the sequence that are
    // counted too: 120 + 60 = 180.
    EXPECT_EQ(engine.System<TweenRunner>().activeCount(), 20 * 6 + 20 * 3);
}

}  // namespace
