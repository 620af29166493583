/*
 * Drives tweens through real engine frames and checks the values, callbacks and handle states that
 * result. The ease curves are tested first, as plain functions of time. Most of the rest runs on a
 * fixture that owns one engine, scene and object: a test starts tweens on that object through
 * Tweens, steps the engine by a fixed time, then reads the transform or the captured locals. Since
 * the tween runner advances inside engine steps, a new tween changes nothing until the next step.
 * The routine test near the end builds its own engines, because it depends on how the systems are
 * created.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::LogCapture;

namespace tween_test {

// Quarter-second frames are exact in binary, so values at given times can be compared exactly.
constexpr float kQuarter = 0.25f;
// Thirty of these make half a second, the length of many tweens below. Unlike a quarter, a
// sixtieth is rounded in binary, so tests using it compare end values or allow a range on the way.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so the engine already exists. With a linear default
    // ease, a share of the time is the same share of the distance, which the expected numbers rely
    // on: 10 units over 1 s reads 5 after two quarter frames.
    TweenTest() { engine.System<TweenRunner>().defaultEase = Ease::Linear; }

    void Run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    // The declaration order matters: each member is initialised from the one above it, and the
    // references stay valid only as long as this engine lives. Callbacks in the tests capture
    // locals that are gone before the engine is, so no step may follow a test's body.
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("test");
    GameObject& object = scene.CreateObject("mover");
    Transform& transform = object.transform();
};

// ---- Easing ----

struct EasePair {
    // One curve family. The mirror test needs `out` to be the reverse of `in`, so a row must not
    // mix families.
    Ease in, out, inOut;
};

const EasePair kEasePairs[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},       {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    std::vector<Ease> all{Ease::Linear};
    for (const EasePair& p : kEasePairs) all.insert(all.end(), {p.in, p.out, p.inOut});
    // Ten families of three plus Linear make 31. A new family has to be added to the table and to
    // this number.
    ASSERT_EQ(all.size(), 31u);
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        // Exact equality on purpose: a finished tween must land on its end value, not near it.
        // Times outside 0 to 1 are held to the ends, even for the curves that leave the 0 to 1
        // range on the way.
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
    }
}

TEST(EaseTest, OutIsInPlayedBackwardsAndInOutIsHalfwayAtTheMiddle) {
    for (const EasePair& p : kEasePairs) {
        SCOPED_TRACE(static_cast<int>(p.in));
        // For example InQuad at 0.4 is 0.16 and OutQuad at 0.6 is 1 - 0.4 * 0.4 = 0.84, together
        // 1. The tolerance covers float rounding in the curves.
        for (float t : {0.1f, 0.25f, 0.4f, 0.7f, 0.9f})
            EXPECT_NEAR(EvaluateEase(p.in, t) + EvaluateEase(p.out, 1.0f - t), 1.0f, 1e-5f) << "t=" << t;
        EXPECT_NEAR(EvaluateEase(p.inOut, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(EaseTest, CharacteristicValues) {
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InQuad, 0.5f), 0.25f);
    // 1 - 0.5 * 0.5 * 0.5 = 0.875.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);     // pulls back first
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);    // overshoots
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);  // springs past the end
    // A bounce comes back from the end value instead of passing it, so only rounding is allowed
    // above 1.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) EXPECT_LE(EvaluateEase(Ease::OutBounce, t), 1.0f + 1e-6f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f, 3.0f), EvaluateEase(Ease::OutBack, 0.8f));  // bigger overshoot
}

// ---- Completion and target lifetime ----

TEST_F(TweenTest, OnCompleteRunsOnceOnTheFrameTheTweenEnds) {
    int completed = 0, killed = 0;
    const Tween t = Tweens::Move(transform, Vec3(3, 0, 0), 0.5f)
                        .OnComplete([&] { ++completed; })
                        .OnKill([&] { ++killed; });
    // Frame 29 is at about 0.483 s, still short of 0.5 s. The assert stops at the first early
    // completion, so the message names the frame where it happened.
    for (int frame = 1; frame < 30; ++frame) {
        engine.Step(kFrame);
        ASSERT_EQ(completed, 0) << "frame " << frame;
    }
    engine.Step(kFrame);  // 30 × 1/60 s
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);  // finished and auto-killed
    EXPECT_EQ(transform.position(), Vec3(3, 0, 0));
    EXPECT_FALSE(t.IsActive());
    // Another half second, to show that the finished tween is not completed a second time.
    Run(30);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DiesWithItsTargetSilently) {
    GameObject& doomed = scene.CreateObject("doomed");
    int completed = 0, killed = 0;
    const Tween move = Tweens::Move(doomed.transform(), Vec3(0, 5, 0), 1.0f)
                           .OnComplete([&] { ++completed; })
                           .OnKill([&] { ++killed; });
    float level = 0.0f;
    // This tween only knows a setter function, so nothing ties it to an object by itself. SetLink
    // gives it the lifetime of `doomed`.
    const Tween linked = Tweens::FloatFromTo(0.0f, 1.0f, 1.0f, [&](float v) { level = v; }).SetLink(doomed);
    // The first step targets the surviving object and is the one playing at the time of the
    // destruction. The whole sequence still has to end, because a later step has lost its target.
    const Sequence seq = Tweens::CreateSequence()
                             .Append(Tweens::Scale(transform, 2.0f, 0.5f))
                             .Append(Tweens::Scale(doomed.transform(), 2.0f, 0.5f));
    Run(10);
    Engine::Get().Destroy(doomed);
    Run(60);  // under ASan: nothing touches the destroyed transform
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 0);  // its callbacks may capture components of the destroyed object
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(seq.IsActive());
    // Ten frames of a 1 s tween leave the level near 0.17. Had the linked tween lived through the
    // 60 frames after that, it would have reached 1.
    EXPECT_GT(level, 0.0f);
    EXPECT_LT(level, 1.0f);
    // Zero also covers the sequence's step on the surviving object: it goes with its sequence and
    // is not left running alone.
    EXPECT_EQ(engine.System<TweenRunner>().activeCount(), 0);
}

TEST_F(TweenTest, KillSkipsOnCompleteUnlessAskedToComplete) {
    int completed = 0;
    int killed = 0;
    Tween plain = Tweens::Move(transform, Vec3(10, 0, 0), 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    // Half of the 1 s, so x is at 5 when the tween is killed. A plain Kill leaves the target where
    // it is.
    Run(2, kQuarter);
    plain.Kill();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FLOAT_EQ(transform.position().x, 5.0f);

    Tween finishing = Tweens::Move(transform, Vec3(0, 0, 0), 1.0f).OnComplete([&] { ++completed; });
    Run(1, kQuarter);
    // After a quarter of the way from 5 to 0, x is 3.75. Passing true first jumps to the end value
    // and runs OnComplete, so both are visible without another frame.
    finishing.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(transform.position(), Vec3(0, 0, 0));
    EXPECT_FALSE(finishing.IsActive());
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    GameObject& other = scene.CreateObject("other");
    const Tween a = Tweens::Move(transform, Vec3(1, 0, 0), 1.0f);
    const Tween b = Tweens::Scale(transform, 2.0f, 1.0f);
    const Tween c = Tweens::Move(other.transform(), Vec3(1, 0, 0), 1.0f);
    const Sequence holding = Tweens::CreateSequence().Append(Tweens::Rotate(transform, Vec3(0, 90, 0), 1.0f));
    EXPECT_TRUE(Tweens::IsTweening(object));
    // The three are `a`, `b` and the sequence. The rotation inside it makes the sequence match
    // this object, but the two together count once, unlike in activeCount, which counts a sequence
    // and its step separately.
    EXPECT_EQ(Tweens::Kill(object), 3);
    EXPECT_FALSE(a.IsActive() || b.IsActive() || holding.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(object));
    EXPECT_TRUE(c.IsActive());
    // Only `c` is left, since its target is the other object.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_FALSE(c.IsActive());
}

// ---- Loops ----

struct LoopCase {
    const char* name;
    LoopType type;
    float values[8];  // local x after each quarter second, 0 → 10 over 1 s, two loops
};

class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, ValuesAtQuarterPeriods) {
    const LoopCase c = GetParam();
    int completed = 0;
    Tweens::LocalMoveX(transform, 10.0f, 1.0f).SetLoops(2, c.type).OnComplete([&] { ++completed; });
    for (int i = 0; i < 8; ++i) {
        engine.Step(kQuarter);
        EXPECT_FLOAT_EQ(transform.localPosition().x, c.values[i]) << "after " << (i + 1) * kQuarter << " s";
        // OnComplete belongs to the whole tween, not to each loop: it stays silent at 1 s, where
        // the first loop ends, and runs at 2 s.
        EXPECT_EQ(completed, i == 7 ? 1 : 0);
    }
}

// The fourth value tells the types apart. At exactly 1 s the second loop has already begun, so the
// reading is that loop's start: 10 for yoyo, 0 for restart, 10 for incremental. At 2 s no loop
// follows, so the reading is the end: 0, 10 and 20. The names become part of the test names, so
// they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tweens, LoopTest,
                         ::testing::Values(LoopCase{"yoyo", LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}},
                                           LoopCase{"restart", LoopType::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}},
                                           LoopCase{"incremental", LoopType::Incremental,
                                                    {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessYoyoNeverCompletes) {
    int completed = 0;
    const Tween t = Tweens::LocalMoveY(transform, 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // At 0.75 s the first loop of 0.5 s is over and the second is half done, going from 2 back to
    // 0, which gives 1.
    Run(3, kQuarter);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 1.0f);  // on its way back
    // A further 100 s, or 200 loops, without an end.
    Run(400, kQuarter);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(t.IsPlaying());
}

// ---- Sequences ----

TEST_F(TweenTest, SequencePlaysItsStepsInOrder) {
    std::vector<std::string> journal;
    // Append places a step after everything so far, while Join starts it together with the step
    // appended before it. So x runs from 0 to 0.5 s, y and scale from 0.5 to 1 s, the plain
    // callback sits at 1 s and the interval ends at 1.25 s. The inserted callback goes to its own
    // time, 0.25 s, whatever was added before it.
    const Sequence seq = Tweens::CreateSequence()
                             .Append(Tweens::MoveX(transform, 1.0f, 0.5f).OnComplete([&] { journal.push_back("x"); }))
                             .Append(Tweens::MoveY(transform, 1.0f, 0.5f).OnComplete([&] { journal.push_back("y"); }))
                             .Join(Tweens::Scale(transform, 3.0f, 0.5f).OnComplete([&] { journal.push_back("scale"); }))
                             .AppendCallback([&] { journal.push_back("callback"); })
                             .InsertCallback(0.25f, [&] { journal.push_back("quarter"); })
                             .AppendInterval(0.25f)
                             .OnComplete([&] { journal.push_back("done"); });
    // 0.5 + 0.5 + 0.25. The joined step runs in parallel and the callbacks take no time, so they
    // add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    engine.Step(kQuarter);
    EXPECT_EQ(transform.position(), Vec3(0.5f, 0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"quarter"}));
    engine.Step(kQuarter);
    engine.Step(kQuarter);
    EXPECT_EQ(transform.position(), Vec3(1, 0.5f, 0));  // the second step starts where the first ended
    EXPECT_FLOAT_EQ(transform.localScale().x, 2.0f);     // joined: runs alongside
    engine.Step(kQuarter);
    // At 1 s three entries fall due in the same frame. They run in the order they were added, with
    // a step's own OnComplete before the callback appended after it.
    EXPECT_EQ(journal, (std::vector<std::string>{"quarter", "x", "y", "scale", "callback"}));
    engine.Step(kQuarter);
    EXPECT_EQ(journal.back(), "done");
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, PrependAndInsertPlaceSteps) {
    float a = 0.0f, b = 0.0f;
    // Prepend pushes the step already there back by half a second: `b` runs from 0 to 0.5 s and
    // `a` from 0.5 to 1 s. The insert comes after that and names a fixed time, so z runs over the
    // whole second alongside both.
    Tweens::CreateSequence()
        .Append(Tweens::FloatFromTo(0.0f, 1.0f, 0.5f, [&](float v) { a = v; }))
        .Prepend(Tweens::FloatFromTo(0.0f, 1.0f, 0.5f, [&](float v) { b = v; }))
        .Insert(0.0f, Tweens::MoveZ(transform, 4.0f, 1.0f));
    engine.Step(kQuarter);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);  // not reached: untouched
    EXPECT_FLOAT_EQ(transform.position().z, 1.0f);
    engine.Step(kQuarter);
    engine.Step(kQuarter);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(TweenTest, LoopingSequenceReplaysItsStepsAndCompletesOnce) {
    std::vector<std::string> journal;
    // One loop lasts 1 s: y goes from 0 to 2, then from 2 to 0.5. The start callback sits at time
    // 0 of the loop and so runs once in each, while OnComplete waits for the end of the second
    // loop at 2 s.
    Tweens::CreateSequence()
        .AppendCallback([&] { journal.push_back("start"); })
        .Append(Tweens::LocalMoveY(transform, 2.0f, 0.5f))
        .Append(Tweens::LocalMoveY(transform, 0.5f, 0.5f))
        .SetLoops(2)
        .OnComplete([&] { journal.push_back("done"); });
    engine.Step(kQuarter);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 1.0f);
    // At 0.75 s the second step is half way from 2 to 0.5, which is 1.25.
    Run(2, kQuarter);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 1.25f);  // the second step, from where the first ended
    engine.Step(kQuarter);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 0.0f);  // the second loop starts over
    engine.Step(kQuarter);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 1.0f);  // the first step again, from its own start
    Run(3, kQuarter);
    EXPECT_FLOAT_EQ(transform.localPosition().y, 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "start", "done"}));
}

TEST_F(TweenTest, BuildingRulesAreEnforced) {
    LogCapture log;
    Tween running = Tweens::Move(transform, Vec3(1, 0, 0), 1.0f);
    // One frame is enough for the tween to count as started, which is what the sequence refuses
    // below.
    Run(1);
    Sequence seq = Tweens::CreateSequence();
    seq.Append(running);  // already playing: refused
    // A length of zero shows that the refused tween was not added. The warnings are matched by
    // their text, so rewording them in the engine means changing this test too.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence: a tween joins one sequence, before it starts"));
    Tween nested = Tweens::Scale(transform, 2.0f, 0.5f);
    seq.Append(nested);
    nested.Kill();  // nested tweens are controlled through their sequence
    EXPECT_TRUE(nested.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tween: Kill does not apply to a tween inside a sequence"));
}

// ---- Time ----

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Time::timeScale = 0.0f;
    // -1 lies outside the tweened range, so reading 0 later proves that the setter was called with
    // the start value, not that it was left alone.
    float scaled = -1.0f, unscaled = -1.0f;
    Tweens::FloatFromTo(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
    Tweens::FloatFromTo(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }).SetUpdate(true);
    Run(60);
    EXPECT_EQ(scaled, 0.0f);  // started, but no time passed
    EXPECT_EQ(unscaled, 1.0f);
    // The scale is static, not part of the fixture's engine. Setting it back lets the frozen tween
    // run its half second and leaves normal time for whatever runs next in this process.
    Time::timeScale = 1.0f;
    Run(30);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreTakenWhenItEnds) {
    const Tween t = Tweens::Move(transform, Vec3(4, 0, 0), 1.0f).SetDelay(0.5f);
    engine.Step(kQuarter);
    transform.SetPosition(Vec3(2, 0, 0));  // moved by something else during the delay
    engine.Step(kQuarter);
    EXPECT_EQ(transform.position(), Vec3(2, 0, 0));
    // One second in all: half a second of delay and half of the 1 s move, from 2 to 4, which gives
    // 3. Elapsed reads 1, so it counts the delay as well.
    Run(2, kQuarter);
    EXPECT_FLOAT_EQ(transform.position().x, 3.0f);  // half way from 2, not from 0
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.0f);
}

TEST_F(TweenTest, DelayedCallIsATimer) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // 29 frames are about 0.483 s; the thirtieth reaches the half second.
    Run(29);
    EXPECT_EQ(calls, 0);
    Run(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
    Tween t = Tweens::LocalMoveX(transform, 4.0f, 1.0f);
    engine.Step(kQuarter);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // A whole second passes, more than the tween had left. Holding at 1 and then moving on to 2
    // shows that paused time is not caught up later.
    Run(4, kQuarter);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 1.0f);
    t.Play();
    engine.Step(kQuarter);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 2.0f);
}

// ---- Kinds ----

TEST_F(TweenTest, RelativeMoveAddsToTheStart) {
    transform.SetPosition(Vec3(1, 2, 3));
    // The vector is an offset here, not a destination: z ends at 3 - 10 = -7, while x and y keep
    // their start values.
    Tweens::Move(transform, Vec3(0, 0, -10), 0.5f).SetRelative();
    Run(30);
    EXPECT_EQ(transform.position(), Vec3(1, 2, -7));
}

TEST_F(TweenTest, JumpArcsAboveTheStraightPathAndLands) {
    transform.SetPosition(Vec3(0, 0, 0));
    // One hop of height 3 over 1 s. At half time z is half way to 8 and the height is at its peak.
    Tweens::Jump(transform, Vec3(0, 0, 8), 3.0f, 1, 1.0f);
    Run(2, kQuarter);
    EXPECT_FLOAT_EQ(transform.position().z, 4.0f);
    EXPECT_FLOAT_EQ(transform.position().y, 3.0f);  // top of the single hop
    Run(2, kQuarter);
    EXPECT_EQ(transform.position(), Vec3(0, 0, 8));

    // With two hops in the same second, each takes half of it, so half time is the landing between
    // them.
    Tweens::Jump(transform, Vec3(0, 0, 0), 1.0f, 2, 1.0f);
    Run(2, kQuarter);
    EXPECT_NEAR(transform.position().y, 0.0f, 1e-5f);  // between the two hops
}

struct PunchCase {
    const char* name;
    float elasticity;
};

class PunchTest : public TweenTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, SwingsAndReturnsExactlyToTheStart) {
    transform.SetLocalScale(Vec3(1.0f));
    Tweens::PunchScale(transform, Vec3(0.3f, 0.3f, 0.0f), 0.5f, 10, GetParam().elasticity);
    // Both begin at the resting scale, so each moves only if the scale really goes above or below
    // it.
    float highest = 1.0f, lowest = 1.0f;
    // 29 frames cover the swinging and leave the last frame of the 0.5 s to the exact check below.
    // The punch on z is zero, so z must hold still throughout.
    for (int i = 0; i < 29; ++i) {
        engine.Step(kFrame);
        highest = std::max(highest, transform.localScale().x);
        lowest = std::min(lowest, transform.localScale().x);
        EXPECT_FLOAT_EQ(transform.localScale().z, 1.0f);
    }
    engine.Step(kFrame);
    EXPECT_EQ(transform.localScale(), Vec3(1.0f));
    EXPECT_GT(highest, 1.1f);
    if (GetParam().elasticity == 0.0f) EXPECT_GE(lowest, 1.0f);  // never swings past the start
    else EXPECT_LT(lowest, 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Tweens, PunchTest, ::testing::Values(PunchCase{"elastic", 1.0f}, PunchCase{"stiff", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RotateCase {
    const char* name;
    RotateMode mode;
    float targetZ;
    float halfwayZ;  // as read back, in [0, 360)
};

class RotateTest : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTest, EulerRotationTakesTheWayItsModeSays) {
    const RotateCase c = GetParam();
    Tweens::LocalRotate(transform, Vec3(0, 0, c.targetZ), 1.0f, c.mode);
    Run(2, kQuarter);
    EXPECT_NEAR(transform.localEulerAngles().z, c.halfwayZ, 1e-3f);
}

// From 0 to 270 the short way is -90, half of which is -45, read back as 315. The long way goes
// through 135. For 810, half is 405, which is one full turn and 45.
INSTANTIATE_TEST_SUITE_P(Tweens, RotateTest,
                         ::testing::Values(RotateCase{"shortWay", RotateMode::Fast, 270.0f, 315.0f},
                                           RotateCase{"longWay", RotateMode::FastBeyond360, 270.0f, 135.0f},
                                           RotateCase{"fullTurns", RotateMode::FastBeyond360, 810.0f, 45.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, NumberTweenWritesWholeNumbersAndIsReusable) {
    std::vector<int> shown;
    int completed = 0;
    // Without auto-kill the finished tween stays in the runner, which is why the handle can be
    // active and complete at once and be given new values below.
    Tween counter = Tweens::Number(0, 10, 0.5f, [&](int v) { shown.push_back(v); })
                        .SetAutoKill(false)
                        .OnComplete([&] { ++completed; });
    Run(30);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 10);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(counter.IsActive());
    EXPECT_TRUE(counter.IsComplete());

    // Emptied so that the first entry below belongs to the second run.
    shown.clear();
    counter.ChangeValues(10.0f, 25.0f);  // the same tween, counting on
    // A quarter second is half way from 10 to 25, or 17.5. Frame rounding can put the whole number
    // on either side, so only the range is checked.
    Run(15);
    EXPECT_GE(shown.front(), 10);
    EXPECT_GT(shown.back(), 10);  // half way: 17 or 18
    EXPECT_LT(shown.back(), 25);
    Run(15);
    EXPECT_EQ(shown.back(), 25);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, FloatTweenStartsFromItsGetter) {
    float fill = 0.8f;
    // The start is whatever the getter returns, 0.8 here, so half way down to 0 is 0.4.
    Tweens::Float([&] { return fill; }, [&](float v) { fill = v; }, 0.0f, 1.0f);
    Run(2, kQuarter);
    EXPECT_FLOAT_EQ(fill, 0.4f);
    Color colour(1, 0, 0, 1);
    Tweens::ToColor([&] { return colour; }, [&](const Color& c) { colour = c; }, Color(0, 0, 1, 1), 1.0f);
    Run(2, kQuarter);
    EXPECT_EQ(colour, Color(0.5f, 0, 0.5f, 1));
}

TEST_F(TweenTest, RestartGoesBackToTheStartValues) {
    Tween t = Tweens::LocalMoveX(transform, 8.0f, 1.0f).SetAutoKill(false);
    // 1.5 s for a 1 s tween: it has ended and holds 8. Restart then puts x back to 0 at once,
    // before any frame runs.
    Run(6, kQuarter);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 8.0f);
    t.Restart();
    EXPECT_FLOAT_EQ(transform.localPosition().x, 0.0f);
    engine.Step(kQuarter);
    EXPECT_FLOAT_EQ(transform.localPosition().x, 2.0f);
}

// ---- Callbacks ----

TEST_F(TweenTest, OnCompleteMayStartTheNextTweenOnTheSameTarget) {
    // The callback creates a tween while the runner is in the middle of its update, so adding one
    // there must not disturb the update or advance the new tween in the same frame.
    Tweens::Scale(transform, 1.5f, 0.25f).OnComplete([&] { Tweens::Scale(transform, 1.0f, 0.25f); });
    engine.Step(kQuarter);
    EXPECT_FLOAT_EQ(transform.localScale().x, 1.5f);  // the new tween waits for the next frame
    engine.Step(kQuarter);
    EXPECT_FLOAT_EQ(transform.localScale().x, 1.0f);
    EXPECT_EQ(engine.System<TweenRunner>().activeCount(), 0);
}

TEST_F(TweenTest, CallbackThatThrowsIsLoggedAndKillsItsTween) {
    LogCapture log;
    // The exception must be caught per tween: this one dies, while the tween made after it keeps
    // running and the engine step does not throw.
    const Tween t = Tweens::LocalMoveX(transform, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    const Tween other = Tweens::LocalMoveY(transform, 1.0f, 1.0f);
    Run(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tween callback threw: boom; the tween is killed"));
}

TEST_F(TweenTest, StaleHandlesDoNothing) {
    Tween t = Tweens::Move(transform, Vec3(1, 0, 0), 0.1f);
    // Ten frames are about 0.17 s, past the 0.1 s the tween lasts, so the handle is stale from
    // here.
    Run(10);
    EXPECT_FALSE(t.IsActive());
    Tween fresh = Tweens::Move(transform, Vec3(2, 0, 0), 1.0f);  // may reuse the record
    // If the old handle were matched by its slot alone, this would kill `fresh`. A default-made
    // handle must likewise count as inactive.
    t.Kill();
    t.SetLoops(3);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

// ---- A tween started by a routine ----

Routine MoveXAfterAFrame(Transform& target) {
    // The coroutine keeps the reference across this wait, so the transform has to outlive the
    // routine.
    co_await WaitFrame();
    Tweens::MoveX(target, 10.0f, 1.0f);
}

// The routine resumes in the routine phase and starts the first tween of the run; the tween
// phase comes later in the same frame, so the move has three frames behind it after three
// frames, whether the engine was built with its systems (as the game does) or makes them on
// first use. OutQuad (the default ease) at 0.3 s of 1 s is 0.51; a skipped frame reads 0.36.
TEST(TweenFromRoutineTest, FirstTweenARoutineStartsMovesInThatFrame) {
    // The scheduler stands before the runner, matching the order of the phases described above.
    // The second pass uses an empty list, where nobody sets that order beforehand.
    const SystemList withSystems{[]() -> std::unique_ptr<EngineSystem> { return std::make_unique<RoutineScheduler>(); },
                                 []() -> std::unique_ptr<EngineSystem> { return std::make_unique<TweenRunner>(); }};
    for (const SystemList& systems : {withSystems, SystemList{}}) {
        SCOPED_TRACE(systems.empty() ? "systems made on first use" : "built with its systems");
        // This engine is not the fixture's, so its default ease has not been switched to linear.
        Engine engine(systems);
        GameObject& mover = engine.scenes().CreateScene("s").CreateObject("mover");
        // Exists only because a routine is started on a component.
        struct Host : Component {};
        StartRoutine(mover.AddComponent<Host>(), MoveXAfterAFrame(mover.transform()));
        for (int i = 0; i < 3; ++i) engine.Step(0.1f);
        EXPECT_NEAR(mover.transform().position().x, 5.1f, 1e-4f);
    }
}

// After a level with many tweens is gone, the records past the last one in use go; handles to
// them stay dead even when new tweens are made in their slots again.
TEST_F(TweenTest, TrimDropsUnusedRecordsAndTheirHandlesStayDead) {
    const Tween kept = Tweens::Move(transform, Vec3(4, 0, 0), 1.0f);
    const Sequence sequence = Tweens::CreateSequence().Append(Tweens::Scale(transform, 2.0f, 0.5f));
    std::vector<Tween> level;
    // These come after the three records in use, and they are killed before a frame passes, so
    // none of them moves the object upward.
    for (int i = 0; i < 50; ++i) level.push_back(Tweens::Move(transform, Vec3(0, 1, 0), 0.1f));
    for (Tween& t : level) t.Kill(false);
    engine.System<TweenRunner>().Trim();

    EXPECT_TRUE(kept.IsActive());
    EXPECT_TRUE(sequence.IsActive());
    std::vector<Tween> again;
    // 60 new tweens are more than the 50 dropped, so the freed slots are filled again. That is the
    // case where an old handle could be mistaken for a new tween.
    for (int i = 0; i < 60; ++i) again.push_back(Tweens::FloatFromTo(0.0f, 1.0f, 10.0f, [](float) {}));
    for (const Tween& t : level) EXPECT_FALSE(t.IsActive());
    for (const Tween& t : again) EXPECT_TRUE(t.IsActive());
    level.front().Kill(false);  // a dead handle touches nothing
    EXPECT_TRUE(again.front().IsActive());
    EXPECT_EQ(engine.System<TweenRunner>().activeCount(), 3 + 60);  // the sequence counts with its tween
    // One second: `kept` ends after 1 s and the sequence after 0.5 s, both unharmed by the
    // trimming. The zero y also shows that the killed tweens left nothing behind.
    Run(60);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(transform.position(), Vec3(4, 0, 0));
    EXPECT_FLOAT_EQ(transform.localScale().x, 2.0f);
}

}  // namespace tween_test
