#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Records every hook it receives, tagged with its label, into a shared journal.
class Probe : public Component {
public:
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
        if (spawned) return;
        spawned = true;
        scene.CreateObject("child").AddComponent<Probe>(&journal, "c");
    };
    engine.Step(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"s:Awake", "s:OnEnable", "s:Start", "s:Update", "c:Awake", "c:OnEnable",
                                                 "s:LateUpdate"}));
    journal.clear();
    engine.Step(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Start", "s:FixedUpdate", "c:FixedUpdate", "s:Update", "c:Update",
                                                 "s:LateUpdate", "c:LateUpdate"}));
}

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
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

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
        if (hv) engine.Destroy(*hv);
    };
    engine.Step(0.01f);
    EXPECT_FALSE(hv.IsValid());
    engine.Step(0.01f);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject& go = scene.CreateObject("a");
    Probe& p = go.AddComponent<Probe>(&journal, "a");
    Handle<Probe> h(p);
    engine.Step(0.01f);
    engine.Destroy(p);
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
    for (int i = 0; i < 6; ++i) engine.Step(0.01f);
    EXPECT_FALSE(h.IsValid());
}

TEST(FixedStepTest, StepsForRunsOfFrames) {
    struct Case {
        float frameTime;
        int frames;
        float timeScale;
        int steps;
    };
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

TEST_F(LifecycleTest, FindObjectsOfTypeSpansScenesAndSkipsInactive) {
    Scene& other = engine.scenes().CreateScene("other");
    scene.CreateObject("a").AddComponent<Probe>(&journal, "a");
    other.CreateObject("b").AddComponent<Probe>(&journal, "b");
    GameObject& hidden = other.CreateObject("c");
    hidden.AddComponent<Probe>(&journal, "c");
    hidden.SetActive(false);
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

// A system that creates another system from inside its own phase (a routine starting the first
// tween, a trigger starting the first routine).
struct LateSystem : engine::EngineSystem {
    static constexpr int kOrder = 5;
    int afterUpdates = 0;
    void AfterUpdate() override { ++afterUpdates; }
};
struct EagerSystem : engine::EngineSystem {
    static constexpr int kOrder = 10;
    void AfterUpdate() override { engine::Engine::Get().System<LateSystem>(); }
};

TEST(EngineSystemTest, SystemCreatedDuringAPhaseJoinsAfterIt) {
    engine::Engine engine;
    engine.System<EagerSystem>();
    engine.Step(0.01f);
    LateSystem* late = engine.FindSystem<LateSystem>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->afterUpdates, 0);
    engine.Step(0.01f);
    EXPECT_EQ(late->afterUpdates, 1);
    EXPECT_EQ(&engine.System<LateSystem>(), late);
}

}  // namespace
