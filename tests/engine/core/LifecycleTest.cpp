#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::LogCapture;

namespace {

// Records every hook it receives, tagged with its label, into a shared journal.
class Probe : public Component {
public:
    // The journal is borrowed and written to until OnDestroy, so it must outlive the component.
    Probe(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    std::function<void(Probe&)> onUpdate;

private:
    void Note(const char* hook) { journal_->push_back(label_ + ":" + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        // Noted before the callback, so hooks the callback sets off, such as OnDisable, land after
        // this entry.
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::vector<std::string>* journal_;
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still reports hooks
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("test");
};

// AddComponent wakes and enables the probe on the spot, before any frame; Start waits for the
// first Step. That step of 0.02 s is one whole fixed step, so FixedUpdate runs once.
TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject& go = scene.CreateObject("a");
    go.AddComponent<Probe>(&journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    journal.clear();
    engine.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    GameObject& spawner = scene.CreateObject("spawner");
    Probe& p = spawner.AddComponent<Probe>(&journal, "s");
    bool spawned = false;
    p.onUpdate = [&](Probe&) {
        // Update calls this again in the second frame; without the flag a second child would add
        // its entries there.
        if (spawned) return;
        spawned = true;
        scene.CreateObject("child").AddComponent<Probe>(&journal, "c");
    };
    engine.Step(0.01f);
    // No FixedUpdate yet, as 0.01 s is half a step. The child wakes inside Update, after the
    // frame's Start passes, and gets neither Start nor LateUpdate in this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"s:Awake", "s:OnEnable", "s:Start", "s:Update", "c:Awake", "c:OnEnable",
                                                 "s:LateUpdate"}));
    journal.clear();
    engine.Step(0.01f);
    // The two frames add up to 0.02 s, so a fixed step is due, and the child's Start comes ahead
    // of it.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Start", "s:FixedUpdate", "c:FixedUpdate", "s:Update", "c:Update",
                                                 "s:LateUpdate", "c:LateUpdate"}));
}

// A component without per-frame hooks of its own.
class Quiet : public Component {};

TEST_F(LifecycleTest, PassesKeepCreationOrderAsObjectsLoseRegainAndGoAway) {
    // a and c have hooks; b has none at first (the passes stop visiting it), then gains some.
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Probe>(&journal, "a");
    GameObject& b = scene.CreateObject("b");
    b.AddComponent<Quiet>();
    GameObject& c = scene.CreateObject("c");
    c.AddComponent<Probe>(&journal, "c");
    engine.Step(0.02f);
    journal.clear();
    b.AddComponent<Probe>(&journal, "b");
    engine.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Awake", "b:OnEnable", "b:Start", "a:FixedUpdate", "b:FixedUpdate",
                                                 "c:FixedUpdate", "a:Update", "b:Update", "c:Update", "a:LateUpdate",
                                                 "b:LateUpdate", "c:LateUpdate"}));
    // a goes: the others keep their order once the scene closes the gap.
    engine.Destroy(a);
    engine.Step(0.02f);
    journal.clear();
    GameObject& d = scene.CreateObject("d");
    d.AddComponent<Probe>(&journal, "d");
    engine.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"d:Awake", "d:OnEnable", "d:Start", "b:FixedUpdate", "c:FixedUpdate",
                                                 "d:FixedUpdate", "b:Update", "c:Update", "d:Update", "b:LateUpdate",
                                                 "c:LateUpdate", "d:LateUpdate"}));
}

TEST_F(LifecycleTest, AnObjectSwitchedBackOnAheadOfThePassIsVisitedInIt) {
    GameObject& a = scene.CreateObject("a");
    Probe& first = a.AddComponent<Probe>(&journal, "a");
    GameObject& b = scene.CreateObject("b");
    b.AddComponent<Probe>(&journal, "b");
    engine.Step(0.02f);
    b.SetActive(false);
    engine.Step(0.02f);  // the passes pass b by
    journal.clear();
    first.onUpdate = [&](Probe&) { b.SetActive(true); };
    engine.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "b:OnEnable", "b:Update", "a:LateUpdate",
                                                 "b:LateUpdate"}));
}

// Awake is put off until the object is first active and then runs once: the second activation
// brings only OnEnable.
TEST_F(LifecycleTest, ComponentOnInactiveObjectAwakesWhenActivated) {
    GameObject& go = scene.CreateObject("a");
    go.SetActive(false);
    go.AddComponent<Probe>(&journal, "a");
    engine.Step(0.01f);
    EXPECT_TRUE(journal.empty());
    go.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = scene.CreateObject("c", &parent.transform());
    child.AddComponent<Probe>(&journal, "c");
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    // The child was hidden before its first frame, so this step gives it no hook, not even Start,
    // which is why the list below has none.
    engine.Step(0.01f);
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsStartAndUpdates) {
    GameObject& go = scene.CreateObject("a");
    Probe& p = go.AddComponent<Probe>(&journal, "a");
    p.SetEnabled(false);
    journal.clear();
    engine.Step(0.02f);
    EXPECT_TRUE(journal.empty());
    p.SetEnabled(true);
    engine.Step(0.02f);
    // Start was held back, not lost: it runs in the first frame in which the component is enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

// Destroy works in two parts. It switches the whole subtree off at once, which is when OnDisable
// runs; the end of the frame then calls OnDestroy, removes the objects and empties the handles to
// parent, child and component.
TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadEmptyAfterwards) {
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = scene.CreateObject("c", &parent.transform());
    Probe& probe = child.AddComponent<Probe>(&journal, "c");
    Handle<GameObject> hp(parent), hc(child);
    Handle<Probe> hprobe(probe);
    engine.Step(0.01f);
    journal.clear();

    engine.Destroy(parent);
    EXPECT_TRUE(hp.IsValid());  // still there until the end of the frame
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"}));
    engine.Step(0.01f);
    EXPECT_FALSE(hp.IsValid());
    EXPECT_FALSE(hc.IsValid());
    EXPECT_EQ(hprobe.Get(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0);
}

TEST_F(LifecycleTest, DestroyDuringUpdateOfAnotherObject) {
    GameObject& victim = scene.CreateObject("v");
    victim.AddComponent<Probe>(&journal, "v");
    GameObject& killer = scene.CreateObject("k");
    Handle<GameObject> hv(victim);
    killer.AddComponent<Probe>(&journal, "k").onUpdate = [&](Probe&) {
        // The handle is empty in the second frame, so the check keeps the callback from using an
        // object that is gone.
        if (hv) engine.Destroy(*hv);
    };
    engine.Step(0.01f);
    EXPECT_FALSE(hv.IsValid());
    // Runs a whole frame after the removal, so a list that still held the victim would be walked
    // here.
    engine.Step(0.01f);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject& go = scene.CreateObject("a");
    Probe& p = go.AddComponent<Probe>(&journal, "a");
    Handle<Probe> h(p);
    engine.Step(0.01f);
    engine.Destroy(p);
    // Lookup stops finding the component as soon as it is destroyed, while its handle is checked
    // only after the frame that removes it.
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    engine.Step(0.01f);
    EXPECT_FALSE(h.IsValid());
    EXPECT_EQ(go.components().size(), 1u);
}

TEST_F(LifecycleTest, TimedDestroyWaitsScaledTime) {
    GameObject& go = scene.CreateObject("a");
    Handle<GameObject> h(go);
    engine.Destroy(go, 0.1f);
    for (int i = 0; i < 5; ++i) engine.Step(0.01f);
    EXPECT_TRUE(h.IsValid());
    // Eleven frames, 0.11 s in all, since ten sums of 0.01f need not reach 0.1f exactly.
    for (int i = 0; i < 6; ++i) engine.Step(0.01f);
    EXPECT_FALSE(h.IsValid());
}

// Single frames around one fixed step (0.02 s): the accumulator takes a frame a hair short of the
// step as a whole step (float frame times do not add up exactly), but not one clearly short.
TEST(FixedStepTest, OneFrameAtTheEdgeOfAStep) {
    struct Case {
        float frameTime;
        int steps;
    };
    // The tolerance thus lies between 5e-7 and 1e-5 s. For 0.0399 one step leaves 0.0199, which is
    // 0.0001 short of another, so the second must wait.
    const Case cases[] = {{0.02f, 1}, {0.02f - 5e-7f, 1}, {0.02f - 1e-5f, 0}, {0.04f - 5e-7f, 2}, {0.0399f, 1}};
    for (const Case& c : cases) {
        Engine engine;
        struct Counter : Component {
            int* n;
            explicit Counter(int* count) : n(count) {}
            void FixedUpdate() override { ++*n; }
        };
        int count = 0;
        engine.scenes().CreateScene("s").CreateObject("c").AddComponent<Counter>(&count);
        engine.Step(c.frameTime);
        EXPECT_EQ(count, c.steps) << "frame " << c.frameTime;
    }
}

TEST(FixedStepTest, StepsForRunsOfFrames) {
    struct Case {
        float frameTime;
        int frames;
        float timeScale;
        int steps;
    };
    // Expected steps are frame time x frames x scale / 0.02. Ten frames of 0.05 s make 0.5 s, or
    // 25 steps: each frame holds two and a half, so the remainder must carry over. Sixty frames of
    // 1/60 s at half scale also make 0.5 s, and scale 0 adds no time.
    const Case cases[] = {
        {1.0f / 60.0f, 60, 1.0f, 50}, {0.02f, 10, 1.0f, 10}, {0.05f, 10, 1.0f, 25},
        {1.0f / 30.0f, 3, 1.0f, 5},   {1.0f / 60.0f, 60, 0.5f, 25}, {1.0f / 60.0f, 60, 0.0f, 0},
    };
    for (const Case& c : cases) {
        Engine engine;
        Scene& scene = engine.scenes().CreateScene("s");
        struct Counter : Component {
            int* n;
            explicit Counter(int* count) : n(count) {}
            void FixedUpdate() override { ++*n; }
        };
        int count = 0;
        scene.CreateObject("c").AddComponent<Counter>(&count);
        Time::timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) engine.Step(c.frameTime);
        EXPECT_EQ(count, c.steps) << "frame " << c.frameTime << " x" << c.frames << " scale " << c.timeScale;
    }
}

// Woken never: destroyed while its object was inactive, or while its wake was still deferred.
TEST_F(LifecycleTest, DestroyedBeforeItWokeGetsNoHooks) {
    GameObject& dormant = scene.CreateObject("dormant");
    dormant.SetActive(false);
    dormant.AddComponent<Probe>(&journal, "d");
    Handle<GameObject> hd(dormant);
    Handle<Probe> deferred;
    {
        // While this guard lives, a new component is not woken. The Destroy below comes before the
        // guard ends, so the wake that was due then must be dropped.
        Engine::DeferWake defer(engine);
        deferred = Handle<Probe>(scene.CreateObject("deferred").AddComponent<Probe>(&journal, "q"));
        engine.Destroy(*deferred);
    }
    engine.Destroy(dormant);
    engine.Step(0.02f);
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_FALSE(hd.IsValid());
    EXPECT_FALSE(deferred.IsValid());
}

// A hook that switches its own object off: the object's later components get nothing more in
// that pass, the other objects carry on.
TEST_F(LifecycleTest, ObjectSwitchedOffInThePassStopsThere) {
    GameObject& go = scene.CreateObject("a");
    Probe& first = go.AddComponent<Probe>(&journal, "a1");
    go.AddComponent<Probe>(&journal, "a2");
    scene.CreateObject("b").AddComponent<Probe>(&journal, "b");
    engine.Step(0.01f);
    journal.clear();
    first.onUpdate = [&](Probe&) { go.SetActive(false); };
    // With the 0.01 s of the first step this makes 0.015 s, short of 0.02.
    engine.Step(0.005f);  // no fixed step due
    // SetActive calls OnDisable on both components while a1 is still in its Update, so a2 is
    // already off when the pass comes to it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a1:Update", "a1:OnDisable", "a2:OnDisable", "b:Update", "b:LateUpdate"}));
}

// Disabled after it started: no more per-frame hooks until enabled again.
TEST_F(LifecycleTest, DisabledAfterStartGetsNoFrameHooks) {
    Probe& p = scene.CreateObject("a").AddComponent<Probe>(&journal, "a");
    engine.Step(0.02f);
    p.SetEnabled(false);
    journal.clear();
    engine.Step(0.02f);
    EXPECT_TRUE(journal.empty()) << journal.front();
    p.SetEnabled(true);
    engine.Step(0.02f);
    // No second Start: it ran in the first frame, and enabling again brings only OnEnable.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnEnable", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

// A delay that the frames reach exactly destroys in that frame (quarter seconds add up exactly).
TEST_F(LifecycleTest, TimedDestroyAtExactlyItsTime) {
    GameObject& go = scene.CreateObject("a");
    Handle<GameObject> h(go);
    engine.Destroy(go, 0.5f);
    engine.Step(0.25f);
    EXPECT_TRUE(h.IsValid());
    engine.Step(0.25f);
    EXPECT_FALSE(h.IsValid());
}

// A chain of Starts that keeps making objects is cut after its rounds, and the log says so.
TEST_F(LifecycleTest, StartChainThatNeverEndsIsReported) {
    // Each Start adds one object whose own Start is due in the next round, so made counts the
    // rounds.
    struct Breeder : Component {
        int* made;
        explicit Breeder(int* count) : made(count) {}
        void Start() override {
            ++*made;
            gameObject().scene().CreateObject("next").AddComponent<Breeder>(made);
        }
    };
    int made = 0;
    scene.CreateObject("first").AddComponent<Breeder>(&made);
    LogCapture log;
    engine.Step(0.01f);
    // Eight rounds in each of the frame's two Start passes (before the fixed steps, before Update).
    EXPECT_EQ(made, 16);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.ContainsText("kept making more"));
}

TEST_F(LifecycleTest, FindObjectsOfTypeSpansScenesAndSkipsInactive) {
    Scene& other = engine.scenes().CreateScene("other");
    scene.CreateObject("a").AddComponent<Probe>(&journal, "a");
    other.CreateObject("b").AddComponent<Probe>(&journal, "b");
    GameObject& hidden = other.CreateObject("c");
    hidden.AddComponent<Probe>(&journal, "c");
    hidden.SetActive(false);
    // Inactive objects are left out unless true is passed, so c appears only in the second search.
    EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 2u);
    EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 3u);
}

TEST_F(LifecycleTest, TagsAndFind) {
    GameObject& a = scene.CreateObject("Hero");
    a.SetTag("Player");
    EXPECT_TRUE(a.CompareTag("Player"));
    EXPECT_EQ(engine.FindWithTag("Player"), &a);
    EXPECT_EQ(engine.Find("Hero"), &a);
    EXPECT_EQ(engine.Find("Nobody"), nullptr);
}

}  // namespace

namespace {

// Notes every phase it runs in, and the component hooks between them, into one journal.
std::vector<std::string>* g_frameJournal = nullptr;

// Each list of phases makes its own type, so the engine can tell EarlyProbe from LateProbe when it
// looks a system up by type. The journal is a global because these systems are made without
// arguments.
template <SystemOrder... Phases>
struct PhaseProbe : SystemIn<Phases...> {
    void Run(SystemOrder phase) override { g_frameJournal->push_back("system:" + std::to_string(int(phase))); }
};
using EarlyProbe = PhaseProbe<SystemOrder::Input, SystemOrder::Physics, SystemOrder::Tweens>;
using LateProbe = PhaseProbe<SystemOrder::Routines, SystemOrder::EndOfFrame, SystemOrder::Render>;

// Must build the same text as PhaseProbe::Run, or no expected system entry would match.
std::string At(SystemOrder phase) { return "system:" + std::to_string(int(phase)); }

TEST(SystemOrderTest, FrameRunsPhasesInListOrderWhateverOrderSystemsWereAdded) {
    std::vector<std::string> journal;
    // Set before the engine exists and cleared after the inner block has destroyed it, so a system
    // that writes during shutdown still finds a live journal.
    g_frameJournal = &journal;
    // Listed late phase first: the frame's order, not the list's, decides.
    const SystemList systems{[]() -> std::unique_ptr<EngineSystem> { return std::make_unique<LateProbe>(); },
                             []() -> std::unique_ptr<EngineSystem> { return std::make_unique<EarlyProbe>(); }};
    {
        Engine engine(systems);
        ASSERT_NE(engine.FindSystem<EarlyProbe>(), nullptr);  // made with the engine, before any use
        Scene& scene = engine.scenes().CreateScene("s");
        scene.CreateObject("a").AddComponent<Probe>(&journal, "a");
        journal.clear();
        engine.Step(Time::fixedDeltaTime);
        // Physics follows FixedUpdate, and routines and tweens run between Update and LateUpdate,
        // so tweens have moved things before LateUpdate reads them.
        EXPECT_EQ(journal, (std::vector<std::string>{
                               At(SystemOrder::Input), "a:Start", "a:FixedUpdate", At(SystemOrder::Physics),
                               "a:Update", At(SystemOrder::Routines), At(SystemOrder::Tweens), "a:LateUpdate",
                               At(SystemOrder::EndOfFrame), At(SystemOrder::Render)}));
    }
    g_frameJournal = nullptr;
}

// A system made on first use from inside a phase (a routine starting the first tween) takes part
// in its phases the frame has not reached yet, this very frame.
struct LaterSystem : SystemIn<SystemOrder::Tweens> {
    int runs = 0;
    void Run(SystemOrder) override { ++runs; }
};
struct MakesLater : SystemIn<SystemOrder::Routines> {
    // Runs each frame, but System makes the type on first use only and then returns the same one.
    void Run(SystemOrder) override { Engine::Get().System<LaterSystem>(); }
};
struct EarlierSystem : SystemIn<SystemOrder::Input> {
    int runs = 0;
    void Run(SystemOrder) override { ++runs; }
};
struct MakesEarlier : SystemIn<SystemOrder::Routines> {
    void Run(SystemOrder) override { Engine::Get().System<EarlierSystem>(); }
};

// Tweens comes after Routines, so the system made for it runs in both frames; Input comes before
// Routines, so the other one runs in the second frame only.
TEST(SystemOrderTest, SystemMadeDuringTheFrameJoinsThePhasesStillAhead) {
    Engine engine;
    engine.System<MakesLater>();
    engine.System<MakesEarlier>();
    engine.Step(0.01f);
    LaterSystem* later = engine.FindSystem<LaterSystem>();
    EarlierSystem* earlier = engine.FindSystem<EarlierSystem>();
    ASSERT_NE(later, nullptr);
    ASSERT_NE(earlier, nullptr);
    EXPECT_EQ(later->runs, 1);
    EXPECT_EQ(earlier->runs, 0);  // its phase had passed
    engine.Step(0.01f);
    EXPECT_EQ(later->runs, 2);
    EXPECT_EQ(earlier->runs, 1);
    EXPECT_EQ(&engine.System<LaterSystem>(), later);
}

// Held time (a full-screen ad over the game) stops from the call on: the rest of the frame has
// no scaled time, the frames after it neither, and no fixed step runs; unscaled time goes on.
TEST(TimeHoldTest, HeldTimePassesNothingFromTheCallOn) {
    Engine engine;
    engine.Step(0.01f);
    ASSERT_GT(Time::deltaTime, 0.0f);
    Time::Hold(true);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    const double time = Time::time, fixed = Time::fixedTime, unscaled = Time::unscaledTime;
    for (int i = 0; i < 10; ++i) engine.Step(0.05f);
    EXPECT_EQ(Time::time, time);
    EXPECT_EQ(Time::fixedTime, fixed);
    EXPECT_GT(Time::unscaledTime, unscaled);
    Time::Hold(false);
    engine.Step(0.05f);
    EXPECT_GT(Time::time, time);
    EXPECT_GT(Time::fixedTime, fixed);
}

// Once a scene is unloaded, its objects are destroyed, then every system gives back what it kept
// for them, and only then are the scene's watchers told it is gone.
struct TrimProbe : SystemIn<SystemOrder::Physics> {
    void Run(SystemOrder) override {}
    void Trim() override { g_frameJournal->push_back("trim"); }
};

TEST(SystemOrderTest, AnUnloadedSceneIsGoneAfterItsObjectsAndTheSystemsTrim) {
    std::vector<std::string> journal;
    g_frameJournal = &journal;
    {
        Engine engine;
        engine.System<TrimProbe>();
        engine.scenes().SetLoader([&](int, Scene& scene, std::string&) {
            scene.CreateObject("a").AddComponent<Probe>(&journal, "a");
            return true;
        });
        engine.scenes().sceneGone.push_back([&](int buildIndex) { journal.push_back("gone:" + std::to_string(buildIndex)); });
        engine.scenes().LoadScene(7);
        engine.Step(0.01f);
        journal.clear();
        // The objects go inactive at the request; the rest follows with the next frame.
        engine.scenes().UnloadScene(7);
        engine.Step(0.01f);
        EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy", "trim", "gone:7"}));
    }
    g_frameJournal = nullptr;
}

}  // namespace
