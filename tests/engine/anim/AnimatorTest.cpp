/*
 * Exercises the Animator's parameters, state changes, layers and time, mostly with the one
 * controller that LocomotionDesc describes and Build creates. Tests set parameters and step the
 * engine, because transitions are taken during a step, whereas Play switches states at once.
 * StateProbe writes the enter and exit hooks into the fixture's journal, so their order can be
 * compared as text. The last suite spoils one field of the same description at a time and expects
 * Create to refuse it with a reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::LogCapture;

namespace {

using Desc = AnimatorControllerDesc;
using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Idle ⇄ Run on the bool "Run"; any state → Jump on the trigger "Jump"; Jump (0.5 s, not
// looping) back to Idle when it has played through. A second layer "Legs" with one state.
Desc LocomotionDesc() {
    Desc d;
    d.name = "locomotion";
    // After the type comes the float default, then the int default: Speed starts at 0.5 and the
    // Int parameter Idle at 2.
    d.parameters = {{"Run", Type::Bool}, {"Jump", Type::Trigger}, {"Speed", Type::Float, 0.5f}, {"Idle", Type::Int, 0, 2}};
    Desc::Layer base;
    base.name = "Base Layer";
    base.states = {{"Idle", 1.0f}, {"Run", 2.0f}, {"Jump", 0.5f, 1.0f, false}};
    // The error cases at the end reach into this list by index, 0 for Idle to Run and 3 for Jump
    // to Idle, so a new transition belongs after these.
    base.transitions = {
        {"Idle", "Run", {{"Run", Mode::If}}},
        {"Run", "Idle", {{"Run", Mode::IfNot}}},
        {"", "Jump", {{"Jump", Mode::If}}},
        {"Jump", "Idle", {}, true, 1.0f},
    };
    Desc::Layer legs;
    legs.name = "Legs";
    // A weight of 0 does not stop the layer: its state is still entered and reported.
    legs.defaultWeight = 0.0f;
    legs.states = {{"Walk", 1.0f}};
    d.layers = {base, legs};
    return d;
}

// Uses EXPECT because an ASSERT cannot be used in a function that returns a value; on failure the
// caller gets null.
std::shared_ptr<const AnimatorController> Build(const Desc& d) {
    std::string error;
    auto c = AnimatorController::Create(d, error);
    EXPECT_TRUE(c) << error;
    return c;
}

// The state info is asked by name, so the known names are tried in turn. A state added to the
// description needs its name here too, or the journal shows "?".
const char* StateName(const AnimatorStateInfo& info) {
    for (const char* n : {"Idle", "Run", "Jump", "Walk"})
        if (info.IsName(n)) return n;
    return "?";
}

// Records the state hooks it receives as "enter Idle@0" etc.
class StateProbe : public Component, public AnimatorStateListener {
public:
    // The journal belongs to the caller and must outlive the probe.
    explicit StateProbe(std::vector<std::string>* journal) : journal_(journal) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override { Note("enter", info, layer); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int layer) override { Note("exit", info, layer); }
    // Counted, not written down, since an entry for each frame would bury the enter and exit
    // order.
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    int updates = 0;

private:
    void Note(const char* what, const AnimatorStateInfo& info, int layer) {
        journal_->push_back(std::string(what) + " " + StateName(info) + "@" + std::to_string(layer));
    }
    std::vector<std::string>* journal_;
};

class AnimatorTest : public ::testing::Test {
protected:
    // Declared before engine and so destroyed after it, which keeps the probes' pointer valid
    // while the scene is torn down.
    std::vector<std::string> journal;
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("test");
    GameObject& go = scene.CreateObject("hero");
};

TEST_F(AnimatorTest, NameAndKeyReachTheSameParameter) {
    // Without a controller nothing is declared, and setting a parameter creates it.
    Animator& a = go.AddComponent<Animator>();
    const int runKey = Animator::StringToHash("Run");
    const int idleKey = Animator::StringToHash("Idle");
    const int blendKey = Animator::StringToHash("Blend");

    a.SetBool("Run", true);
    EXPECT_TRUE(a.GetBool(runKey));
    a.SetBool(runKey, false);
    EXPECT_FALSE(a.GetBool("Run"));

    a.SetInteger(idleKey, 2);
    EXPECT_EQ(a.GetInteger("Idle"), 2);
    a.SetFloat("Blend", 0.25f);
    EXPECT_FLOAT_EQ(a.GetFloat(blendKey), 0.25f);
    // Three, although some were reached by both name and key: the two forms do not make separate
    // entries.
    EXPECT_EQ(a.parameterCount(), 3);
}

TEST_F(AnimatorTest, KeysAreStableFnv1a) {
    // The assertion at compile time shows that keys can be constants. The cast is needed because
    // the hash exceeds the range of int and wraps to a negative number.
    static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
    // One round by hand: 0x811C9DC5 xor 0x61 is 0x811C9DA4, and that times 0x01000193, kept to 32
    // bits, is 0xE40C292C.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xE40C292Cu));
    EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("run"));
}

TEST_F(AnimatorTest, UnknownOrMistypedReadsGiveDefaultsAndWarnOnce) {
    Animator& a = go.AddComponent<Animator>(Build(LocomotionDesc()));
    LogCapture log;
    EXPECT_FALSE(a.GetBool("Missing"));
    EXPECT_FALSE(a.GetBool(Animator::StringToHash("Missing")));
    EXPECT_EQ(a.GetInteger("Nope"), 0);
    EXPECT_FLOAT_EQ(a.GetFloat(12345), 0.0f);
    EXPECT_EQ(a.GetInteger("Run"), 0);  // a bool read as int
    // Five reads but four warnings: Missing is asked for by name and by key, and the second time
    // is silent.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'hero': parameter 'Missing' does not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'hero': parameter 'Run' is Bool, not Int"));

    // Declared defaults, and a mistyped set changes nothing.
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.5f);
    EXPECT_EQ(a.GetInteger("Idle"), 2);
    a.SetFloat("Idle", 9.0f);
    EXPECT_EQ(a.GetInteger("Idle"), 2);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
    Animator& a = go.AddComponent<Animator>();
    a.SetTrigger("Wave");  // no controller: nothing consumes it
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
    EXPECT_TRUE(a.GetBool("Wave"));
    a.ResetTrigger("Wave");
    EXPECT_FALSE(a.GetBool("Wave"));

    Animator& b = scene.CreateObject("b").AddComponent<Animator>(Build(LocomotionDesc()));
    // Lets the animator enter Idle first, so the next step has just the jump to deal with.
    engine.Step(1.0f / 60);
    b.SetTrigger(Animator::StringToHash("Jump"));
    engine.Step(1.0f / 60);
    EXPECT_EQ(b.currentStateName(), "Jump");
    // Taking the transition cleared the trigger; otherwise Jump would start again later.
    EXPECT_FALSE(b.GetBool("Jump"));
}

TEST_F(AnimatorTest, StateHooksFollowTransitionsAndExitTime) {
    Animator& a = go.AddComponent<Animator>(Build(LocomotionDesc()));
    StateProbe& probe = go.AddComponent<StateProbe>(&journal);
    a.AddStateListener(probe);

    // The first step enters the default state of each layer, in layer order, without taking a
    // transition.
    engine.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle@0", "enter Walk@1"}));
    journal.clear();

    a.SetBool("Run", true);
    engine.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Idle@0", "enter Run@0"}));
    journal.clear();

    a.SetTrigger("Jump");
    // Steps of 0.125 s are exact in binary. This one takes the transition and leaves Jump at its
    // start, so three more reach 0.375 s with no hook, and the fourth reaches 0.5 s and leaves.
    engine.Step(0.125f);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Run@0", "enter Jump@0"}));
    journal.clear();

    // Jump lasts 0.5 s: it plays through and returns to Idle (Run is still set, so Run next).
    for (int i = 0; i < 3; ++i) engine.Step(0.125f);
    EXPECT_TRUE(journal.empty());
    engine.Step(0.125f);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Jump@0", "enter Idle@0"}));
    // One transition per step: Run was set all along, but Idle is entered first and left a step
    // later.
    engine.Step(0.125f);
    EXPECT_EQ(a.currentStateName(), "Run");
    EXPECT_GT(probe.updates, 0);

    // A removed listener hears nothing more.
    journal.clear();
    a.RemoveStateListener(probe);
    // Play reports at once to a registered listener, so an empty journal proves the removal
    // without a step.
    a.Play("Jump");
    EXPECT_TRUE(journal.empty());
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndUnknownStatesWarn) {
    Animator& a = go.AddComponent<Animator>(Build(LocomotionDesc()));
    StateProbe& probe = go.AddComponent<StateProbe>(&journal);
    a.AddStateListener(probe);
    // Layer -1 searches the layers for the state. No step has run yet, so Run is entered directly
    // and Idle is never reported.
    a.Play("Run", -1, 0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Run@0"}));
    EXPECT_EQ(a.currentStateName(0), "Run");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    a.Play("Walk");  // found in the second layer
    EXPECT_EQ(journal.back(), "enter Walk@1");
    // A state also answers to its layer's name and its own joined by a dot.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Legs.Walk"));

    LogCapture log;
    a.Play("Fly");
    a.Play("Fly");
    // The second call for the same unknown state is silent, and neither call disturbs the current
    // one.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(a.currentStateName(0), "Run");
}

TEST_F(AnimatorTest, NormalizedTimeFollowsScaledTimeSpeedAndEnabled) {
    Animator& a = go.AddComponent<Animator>(Build(LocomotionDesc()));
    // Without this the transition from Run to Idle, which waits for the bool to be off, would fire
    // on the first step.
    a.SetBool("Run", true);
    a.Play("Run");  // 2 s long
    a.speed = 0.5f;
    engine.Step(0.2f);
    // 0.2 s at half speed is 0.1 s of a 2 s state, so 0.05 of a pass.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-5f);

    Time::timeScale = 0.0f;
    engine.Step(0.2f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-5f);
    // The scale is static and shared, so it must be put back before the next steps.
    Time::timeScale = 1.0f;

    a.SetEnabled(false);
    engine.Step(0.2f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-5f);
    a.SetEnabled(true);
    engine.Step(0.2f);
    // Enabling resumes from 0.05 and does not restart the state; the step while disabled added
    // nothing.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.10f, 1e-5f);
}

TEST_F(AnimatorTest, LayerWeightsStartAtTheirDefaultsAndCanBeSet) {
    Animator& a = go.AddComponent<Animator>(Build(LocomotionDesc()));
    ASSERT_EQ(a.layerCount(), 2);
    EXPECT_EQ(a.GetLayerIndex("Legs"), 1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.0f);
    a.SetLayerWeight(1, 0.75f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.75f);

    LogCapture log;
    // The valid indices are 0 and 1. The write is ignored and the read below gives 0, with one
    // warning for the pair.
    a.SetLayerWeight(2, 1.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(2), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, CloneKeepsParametersAndStartsInTheDefaultState) {
    GameObject& original = scene.CreateObject("original");
    Animator& a = original.AddComponent<Animator>(Build(LocomotionDesc()));
    a.SetBool("Run", true);
    a.Play("Jump");
    Animator* copy = engine.Instantiate(original, scene).GetComponent<Animator>();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->GetBool("Run"));
    // Checked before any step: the copy has Run set but has not yet had the chance to act on it,
    // and the original's Jump is not carried over.
    EXPECT_EQ(copy->currentStateName(), "Idle");
}

// `spoil` is a plain function pointer, so the lambdas in the table must not capture anything.
struct BadController {
    const char* what;
    void (*spoil)(Desc&);
    const char* message;
};

class AnimatorControllerErrors : public ::testing::TestWithParam<BadController> {};

TEST_P(AnimatorControllerErrors, AreRefusedWithAReason) {
    Desc d = LocomotionDesc();
    // The description is valid until this call, so a refusal can come only from the field that was
    // changed.
    GetParam().spoil(d);
    std::string error;
    EXPECT_FALSE(AnimatorController::Create(d, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerErrors,
    ::testing::Values(
        BadController{"UnknownTarget", [](Desc& d) { d.layers[0].transitions[0].to = "Fly"; }, "'Idle' -> 'Fly': no such state"},
        BadController{"UnknownParameter", [](Desc& d) { d.layers[0].transitions[0].conditions[0].parameter = "Walk"; },
                      "parameter 'Walk' is not declared"},
        BadController{"ModeDoesNotFitType",
                      [](Desc& d) { d.layers[0].transitions[0].conditions[0].mode = Mode::Greater; },
                      "does not suit the type of parameter 'Run'"},
        BadController{"NoConditionNorExitTime", [](Desc& d) { d.layers[0].transitions[3].hasExitTime = false; },
                      "needs a condition or an exit time"},
        BadController{"DuplicateState", [](Desc& d) { d.layers[0].states.push_back({"Run", 1.0f}); },
                      "state 'Run' is declared twice"},
        BadController{"ZeroLength", [](Desc& d) { d.layers[0].states[0].length = 0.0f; }, "state 'Idle': length"},
        BadController{"MissingDefault", [](Desc& d) { d.layers[1].defaultState = "Crawl"; },
                      "default state 'Crawl' does not exist"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
