/*
 * Checks how coroutines owned by a component are started, resumed, nested and ended, by stepping
 * an engine frame by frame and looking at what has run so far. StartRoutine runs a body up to its
 * first unfinished wait, and Run then advances frames so that the scheduler can resume it. Bodies
 * report through pointers to locals of the test, such as a list of steps or a frame number, so
 * those locals must outlive the steps that write to them. Handles show whether a routine still
 * counts as running, while a probe inside the coroutine shows whether its frame was destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::LogCapture;

namespace routine_test {

// At this step length a wait of 0.1 s takes 6 frames and one of 0.5 s takes 30, which the expected
// numbers below rely on.
constexpr float kFrame = 1.0f / 60.0f;

// A component that only owns routines; `journal` records hooks so tests can see frame order.
class Host : public Component {
public:
    explicit Host(std::vector<std::string>* journal = nullptr) : journal_(journal) {}

private:
    void Update() override {
        if (journal_) journal_->push_back("Update");
    }
    void LateUpdate() override {
        if (journal_) journal_->push_back("LateUpdate");
    }
    // Not owned. With null the hooks record nothing, so the fixture's own host adds no entries to
    // a test's journal.
    std::vector<std::string>* journal_;
};

// Sets a flag when destroyed: shows that a routine's frame (and its locals) really went away.
struct FrameProbe {
    // The flag must outlive the coroutine frame that holds the probe, since the destructor writes
    // to it. The fixture's engine outlives the locals of a test body, so a test with a local flag
    // has to get the frame destroyed before it returns.
    explicit FrameProbe(bool* destroyed) : destroyed_(destroyed) {}
    ~FrameProbe() { *destroyed_ = true; }
    bool* destroyed_;
};

// Gives each test a fresh engine holding one scene, one object and one host to own routines.
class RoutineTest : public ::testing::Test {
protected:
    void Run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    // Must stay the first member: members are initialised in order of declaration, and the scene,
    // the object and the host are each obtained from the one before, starting here.
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("test");
    GameObject& object = scene.CreateObject("host");
    Host& host = object.AddComponent<Host>();
};

// The wait is taken by value, so the coroutine frame keeps its own copy; callers pass a temporary
// that is gone before the routine resumes. The frame count is written only once the wait is over.
Routine RecordFrameAfter(Wait wait, std::int64_t* resumedAt) {
    co_await wait;
    *resumedAt = Time::frameCount;
}

struct ScaledWaitCase {
    float seconds;
    float frameTime;
    float timeScale;
    // Counted from 1, the number of the first Step after the routine starts.
    std::int64_t expectedFrame;
};

class ScaledWaitTest : public RoutineTest, public ::testing::WithParamInterface<ScaledWaitCase> {};

TEST_P(ScaledWaitTest, ResumesOnTheFrameTheScaledTimeIsReached) {
    const ScaledWaitCase c = GetParam();
    Time::timeScale = c.timeScale;
    std::int64_t resumedAt = -1;
    StartRoutine(host, RecordFrameAfter(Wait(c.seconds), &resumedAt));
    // Stops one frame short of the expected one, so an early resume is caught with its frame
    // number. With 30 expected, frames 1 to 29 run here and the Step below must be the one that
    // resumes; with 1 expected, the loop does not run at all.
    for (std::int64_t frame = 1; frame < c.expectedFrame; ++frame) {
        engine.Step(c.frameTime);
        ASSERT_EQ(resumedAt, -1) << "resumed early, in frame " << frame;
    }
    engine.Step(c.frameTime);
    EXPECT_EQ(resumedAt, c.expectedFrame);
}

// The time gained per frame is the frame time multiplied by the scale: at double speed 0.5 s
// passes in steps of 1/30 s, hence frame 15. The 0.02 s case fails if the rounded sum is compared
// exactly, since the wait would then last until frame 51.
INSTANTIATE_TEST_SUITE_P(Waits, ScaledWaitTest,
                         ::testing::Values(ScaledWaitCase{0.5f, kFrame, 1.0f, 30},    // 30 × 1/60
                                           ScaledWaitCase{1.0f, 0.02f, 1.0f, 50},     // sums to a hair under 1
                                           ScaledWaitCase{0.5f, kFrame, 0.5f, 60},    // half speed
                                           ScaledWaitCase{0.5f, kFrame, 2.0f, 15},    // double speed
                                           ScaledWaitCase{0.00001f, kFrame, 1.0f, 1},  // "one frame"
                                           ScaledWaitCase{0.0f, kFrame, 1.0f, 1}));    // still a frame

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    std::vector<std::string> steps;
    // The lambda captures nothing and takes a pointer instead: arguments are copied into the
    // coroutine frame, while captures stay in the lambda object and would be lost if that went
    // away first.
    auto body = [](std::vector<std::string>* out) -> Routine {
        out->push_back("first");
        co_await WaitFrame();
        out->push_back("second");
    };
    const RoutineHandle h = StartRoutine(host, body(&steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(IsRunning(h));
    Run(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(IsRunning(h));
}

TEST_F(RoutineTest, RoutineThatNeverWaitsEndsInsideStartRoutine) {
    int runs = 0;
    auto body = [](int* n) -> Routine {
        ++*n;
        co_return;
    };
    const RoutineHandle h = StartRoutine(host, body(&runs));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(IsRunning(h));
    // A routine that ends in its first step must leave no entry behind in the scheduler, even
    // though no frame has run to tidy up.
    EXPECT_EQ(engine.System<RoutineScheduler>().runningCount(), 0);
}

TEST_F(RoutineTest, ResumesAfterUpdateAndBeforeLateUpdate) {
    std::vector<std::string> journal;
    GameObject& other = scene.CreateObject("journal");
    // A separate host with a journal, so that hooks and routines write to the same list and their
    // relative order can be compared.
    Host& recorder = other.AddComponent<Host>(&journal);
    auto body = [](std::vector<std::string>* out) -> Routine {
        for (;;) {
            co_await WaitFrame();
            out->push_back("routine");
        }
    };
    StartRoutine(recorder, body(&journal));
    auto endOfFrame = [](std::vector<std::string>* out) -> Routine {
        for (;;) {
            co_await WaitEndOfFrame();
            out->push_back("end of frame");
        }
    };
    StartRoutine(recorder, endOfFrame(&journal));
    Run(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "routine", "LateUpdate", "end of frame", "Update", "routine",
                                                 "LateUpdate", "end of frame"}));
}

TEST_F(RoutineTest, NothingScaledAdvancesAtTimeScaleZeroButRealtimeWaitsDo) {
    // With scaled time frozen, 120 frames add nothing to the scaled wait. The realtime wait still
    // ends after 30 frames of 1/60 s, and the plain frame wait after one.
    Time::timeScale = 0.0f;
    std::int64_t scaled = -1, realtime = -1, frame = -1;
    StartRoutine(host, RecordFrameAfter(Wait(0.5f), &scaled));
    auto real = [](std::int64_t* at) -> Routine {
        co_await WaitRealtime(0.5f);
        *at = Time::frameCount;
    };
    auto next = [](std::int64_t* at) -> Routine {
        co_await WaitFrame();
        *at = Time::frameCount;
    };
    StartRoutine(host, real(&realtime));
    StartRoutine(host, next(&frame));
    Run(120);
    EXPECT_EQ(scaled, -1);
    EXPECT_EQ(realtime, 30);
    EXPECT_EQ(frame, 1);
    Time::timeScale = 1.0f;
    Run(30);
    // The 120 frozen frames plus the 30 that its 0.5 s needs at normal speed.
    EXPECT_EQ(scaled, 150);
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrameAndGoesOnAtOnceWhenAlreadyTrue) {
    bool open = false;
    int checks = 0;
    std::vector<std::string> steps;
    auto body = [](bool* flag, int* counter, std::vector<std::string>* out) -> Routine {
        // A condition that already holds does not suspend, so the first entry is there before any
        // Step.
        co_await WaitUntil([] { return true; });
        out->push_back("passed at once");
        co_await WaitUntil([flag, counter] {
            ++*counter;
            return *flag;
        });
        out->push_back("opened");
    };
    StartRoutine(host, body(&open, &checks, &steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"passed at once"}));
    const int atStart = checks;  // the first look happens when the wait begins
    Run(5);
    // One look per frame: a condition checked twice in a frame, or skipped in one, would change
    // this difference.
    EXPECT_EQ(checks - atStart, 5);
    open = true;
    Run(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"passed at once", "opened"}));
}

Routine Child(std::vector<std::string>* out) {
    out->push_back("child starts");
    co_await Wait(0.1f);
    out->push_back("child ends");
}

Routine Parent(std::vector<std::string>* out) {
    out->push_back("parent starts");
    co_await Child(out);
    out->push_back("parent goes on at frame " + std::to_string(Time::frameCount));
    co_await Child(out);
    out->push_back("parent ends");
}

TEST_F(RoutineTest, AwaitedRoutineRunsAsANestedStep) {
    std::vector<std::string> steps;
    const RoutineHandle h = StartRoutine(host, Parent(&steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent starts", "child starts"}));
    // The first child ends in frame 6, and the parent goes on in that same frame and starts the
    // second child there. The second wait therefore counts from frame 6 and ends in frame 12,
    // after the next six steps.
    Run(6);  // 0.1 s at 1/60 s frames
    EXPECT_EQ(steps, (std::vector<std::string>{"parent starts", "child starts", "child ends",
                                               "parent goes on at frame 6", "child starts"}));
    Run(6);
    EXPECT_EQ(steps.back(), "parent ends");
    EXPECT_FALSE(IsRunning(h));
}

Routine Instant(int* count) {
    ++*count;
    co_return;
}

Routine Chain(int steps, int* count) {
    for (int i = 0; i < steps; ++i) co_await Instant(count);
}

// Control passes between frames through the scheduler, never by a frame resuming another (no
// tail calls needed, which WebAssembly lacks): a long chain of nested steps that end at once
// runs within its frame without growing the stack.
TEST_F(RoutineTest, NestedStepsThatEndAtOnceNeverDeepenTheStack) {
    int count = 0;
    // No Step follows, so the whole chain has to finish inside this call.
    const RoutineHandle h = StartRoutine(host, Chain(200000, &count));
    EXPECT_EQ(count, 200000);
    EXPECT_FALSE(IsRunning(h));
}

TEST_F(RoutineTest, StopRoutineDestroysTheFrameAndNothingAfterTheWaitRuns) {
    bool after = false, frameGone = false;
    auto body = [](bool* ran, bool* gone) -> Routine {
        FrameProbe probe(gone);
        co_await Wait(0.1f);
        *ran = true;
    };
    const RoutineHandle h = StartRoutine(host, body(&after, &frameGone));
    // Two frames are about 0.033 s, so the routine is still inside its 0.1 s wait when it is
    // stopped.
    Run(2);
    StopRoutine(h);
    // Checked before any further Step: stopping a suspended routine destroys its frame at once,
    // not in a later pass.
    EXPECT_TRUE(frameGone);
    EXPECT_FALSE(IsRunning(h));
    Run(20);
    EXPECT_FALSE(after);
    StopRoutine(h);  // a stale handle is harmless
}

TEST_F(RoutineTest, StopRoutineFromItsOwnStepEndsItAtItsNextWait) {
    std::vector<std::string> steps;
    RoutineHandle self;
    auto body = [](RoutineHandle* me, std::vector<std::string>* out) -> Routine {
        co_await WaitFrame();
        // The handle is filled in only when StartRoutine returns. The wait above puts this read in
        // a later frame, when the value is there.
        StopRoutine(*me);
        out->push_back("rest of the step");
        // The stop takes effect here. The frame could not be destroyed while its own code was
        // still running, so the rest of the step is carried out first.
        co_await WaitFrame();
        out->push_back("never");
    };
    self = StartRoutine(host, body(&self, &steps));
    Run(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"rest of the step"}));
    EXPECT_FALSE(IsRunning(self));
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatComponentsRoutines) {
    // On the same object as the first host, to show that the stop goes by component and not by
    // object.
    Host& other = object.AddComponent<Host>();
    int mine = 0, theirs = 0;
    auto tick = [](int* n) -> Routine {
        for (;;) {
            co_await WaitFrame();
            ++*n;
        }
    };
    StartRoutine(host, tick(&mine));
    StartRoutine(host, tick(&mine));
    StartRoutine(other, tick(&theirs));
    Run(1);
    StopAllRoutines(host);
    Run(2);
    // Two routines with one tick each before the stop; the other component's single routine ticks
    // in all three frames.
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(theirs, 3);
}

// The owner's routines touch the owner itself: after the owner is gone the frame must not run.
class Counter : public Component {
public:
    int ticks = 0;
    // The coroutine frame holds only a pointer to this component and does not keep it alive, so
    // resuming it after the component is destroyed would increment freed memory.
    Routine Tick(bool* frameGone) {
        FrameProbe probe(frameGone);
        for (;;) {
            co_await WaitFrame();
            ++ticks;
        }
    }
};

TEST_F(RoutineTest, StopsWhenTheOwnerObjectIsDestroyed) {
    GameObject& doomed = scene.CreateObject("doomed");
    Counter& counter = doomed.AddComponent<Counter>();
    bool frameGone = false;
    const RoutineHandle h = StartRoutine(counter, counter.Tick(&frameGone));
    Run(2);
    Engine::Get().Destroy(doomed);
    // The handle must report the end right after Destroy, before another frame runs. Whether the
    // coroutine frame itself is gone is checked only after further steps.
    EXPECT_FALSE(IsRunning(h));
    Run(3);  // under ASan: the frame of a destroyed component is never resumed
    EXPECT_TRUE(frameGone);
    EXPECT_EQ(engine.System<RoutineScheduler>().runningCount(), 0);
}

TEST_F(RoutineTest, StopsWhenOnlyTheOwnerComponentIsDestroyed) {
    Counter& counter = object.AddComponent<Counter>();
    bool frameGone = false;
    const RoutineHandle h = StartRoutine(counter, counter.Tick(&frameGone));
    Run(1);
    Engine::Get().Destroy(counter);
    EXPECT_FALSE(IsRunning(h));
    Run(3);
    EXPECT_TRUE(frameGone);
    // Only the component was destroyed; its object stays active.
    EXPECT_TRUE(object.activeInHierarchy());
}

TEST_F(RoutineTest, OwnerDestroyedByItsOwnRoutineStopsAfterThatStep) {
    GameObject& doomed = scene.CreateObject("doomed");
    Counter& counter = doomed.AddComponent<Counter>();
    std::vector<std::string> steps;
    auto body = [](Component* self, std::vector<std::string>* out) -> Routine {
        co_await WaitFrame();
        Engine::Get().Destroy(self->gameObject());
        // Writes to a local of the test and not through self, so it does not depend on what became
        // of the component after Destroy.
        out->push_back("destroyed own object");
        co_await WaitFrame();
        out->push_back("never");
    };
    StartRoutine(counter, body(&counter, &steps));
    Run(4);
    EXPECT_EQ(steps, (std::vector<std::string>{"destroyed own object"}));
}

struct DeactivationCase {
    const char* name;
    bool deactivateParent;
};

// Runs the same checks for switching off the owner's object and for switching off its parent,
// which makes the child inactive in the hierarchy without touching the child's own setting.
class DeactivationTest : public RoutineTest, public ::testing::WithParamInterface<DeactivationCase> {};

TEST_P(DeactivationTest, StopsAndStaysStoppedAfterReactivation) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.transform());
    Counter& counter = child.AddComponent<Counter>();
    bool frameGone = false;
    const RoutineHandle h = StartRoutine(counter, counter.Tick(&frameGone));
    Run(2);
    GameObject& switched = GetParam().deactivateParent ? parent : child;
    switched.SetActive(false);
    EXPECT_FALSE(IsRunning(h));
    switched.SetActive(true);  // back on within the same frame: still stopped
    Run(3);
    // Both ticks come from before the switch. A routine that was merely paused would have gone on
    // after reactivation and reached 5.
    EXPECT_EQ(counter.ticks, 2);
    EXPECT_TRUE(frameGone);
    EXPECT_FALSE(IsRunning(h));
}

INSTANTIATE_TEST_SUITE_P(Owner, DeactivationTest,
                         ::testing::Values(DeactivationCase{"ownObject", false}, DeactivationCase{"ancestor", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StartingOnAnInactiveObjectWarnsAndRunsNothing) {
    LogCapture log;
    object.SetActive(false);
    bool ran = false;
    auto body = [](bool* flag) -> Routine {
        *flag = true;
        co_return;
    };
    const RoutineHandle h = StartRoutine(host, body(&ran));
    // Calling the lambda only creates the coroutine; its body is first run by StartRoutine, which
    // refuses here, so not even the first step happens.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(IsRunning(h));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "StartRoutine: 'host' is inactive; the routine does not run"));
}

TEST_F(RoutineTest, RoutineStartedDuringThePassBeginsAtOnceButWaitsForTheNextPass) {
    std::vector<std::string> steps;
    auto inner = [](std::vector<std::string>* out) -> Routine {
        out->push_back("inner first step at frame " + std::to_string(Time::frameCount));
        co_await WaitFrame();
        out->push_back("inner resumed at frame " + std::to_string(Time::frameCount));
    };
    // This lambda does capture, so it and the inner one must both stay alive until the routine has
    // resumed in frame 1. As locals of the test they do.
    auto outer = [&inner](Component* owner, std::vector<std::string>* out) -> Routine {
        co_await WaitFrame();
        // Runs the inner routine's first step right here, nested in the outer one's, which is why
        // its entry comes before the outer routine's. Its wait then starts in the middle of the
        // pass and must not be served by that same pass, or it would resume in frame 1 instead of
        // 2.
        StartRoutine(*owner, inner(out));
        out->push_back("outer goes on");
    };
    StartRoutine(host, outer(&host, &steps));
    Run(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner first step at frame 1", "outer goes on",
                                               "inner resumed at frame 2"}));
}

// Can fail in either of two places: before any wait, so inside StartRoutine, or after one, while
// the scheduler is resuming it during a Step.
Routine Throws(std::vector<std::string>* out, bool atOnce) {
    if (atOnce) throw std::runtime_error("bad start");
    co_await WaitFrame();
    out->push_back("before throw");
    throw std::runtime_error("bad step");
}

Routine ParentOfThrower(std::vector<std::string>* out) {
    co_await Throws(out, false);
    // Must not be reached: a child that throws ends the parent awaiting it as well.
    out->push_back("parent after child");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndStopsTheRoutineOnly) {
    LogCapture log;
    std::vector<std::string> steps;
    const RoutineHandle first = StartRoutine(host, Throws(&steps, true));
    EXPECT_FALSE(IsRunning(first));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine on 'host' threw: bad start; the routine is stopped"));

    const RoutineHandle later = StartRoutine(host, ParentOfThrower(&steps));
    int survivor = 0;
    auto tick = [](int* n) -> Routine {
        for (;;) {
            co_await WaitFrame();
            ++*n;
        }
    };
    StartRoutine(host, tick(&survivor));
    Run(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"before throw"}));
    EXPECT_FALSE(IsRunning(later));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine on 'host' threw: bad step; the routine is stopped"));
    // The exception does not escape from Step, and the other routine on the same host misses no
    // frame.
    EXPECT_EQ(survivor, 3);
}

TEST_F(RoutineTest, WaitUntilConditionThatThrowsStopsTheRoutine) {
    LogCapture log;
    bool explode = false;
    auto body = [](bool* flag) -> Routine {
        // The condition is called by the wait and not by the routine's own code, yet a throw from
        // it must be logged and must end the routine in the same way. It returns false at the
        // start and in frame 1, then throws in frame 2.
        co_await WaitUntil([flag]() -> bool {
            if (*flag) throw std::runtime_error("condition broke");
            return false;
        });
    };
    const RoutineHandle h = StartRoutine(host, body(&explode));
    Run(1);
    explode = true;
    Run(1);
    EXPECT_FALSE(IsRunning(h));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine on 'host' threw: condition broke; the routine is stopped"));
}

TEST_F(RoutineTest, SharedWaitObjectsCanBeAwaitedManyTimes) {
    // Being const and shared, these objects cannot hold the progress of a single wait, so each
    // await has to start from zero. Three waits of 6 frames end in frames 6, 12 and 18, and the
    // frame wait adds one more. Static locals can be used in the lambda without being captured.
    static const Wait tenth(0.1f);
    static const WaitFrame frame;
    std::vector<std::int64_t> frames;
    auto body = [](std::vector<std::int64_t>* out) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await tenth;
            out->push_back(Time::frameCount);
        }
        co_await frame;
        out->push_back(Time::frameCount);
    };
    StartRoutine(host, body(&frames));
    Run(20);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{6, 12, 18, 19}));
}

// Uses its own engine instead of the fixture's, because the engine has to be destroyed while the
// test can still look at the result.
TEST(RoutineShutdownTest, EngineShutdownDestroysSuspendedFrames) {
    // Declared outside the block, since the probe writes to it while the engine is being torn
    // down.
    bool frameGone = false;
    {
        Engine engine;
        GameObject& object = engine.scenes().CreateScene("test").CreateObject("host");
        Counter& counter = object.AddComponent<Counter>();
        StartRoutine(counter, counter.Tick(&frameGone));
        engine.Step(kFrame);
    }
    EXPECT_TRUE(frameGone);
    // The scheduler must also withdraw itself as the current one, so that nothing is left pointing
    // to the destroyed engine's scheduler.
    EXPECT_EQ(RoutineScheduler::Current(), nullptr);
}

}  // namespace routine_test
