/*
 * Turns JSON component descriptions into Animator and ParticleSystem components and checks the
 * values they end up with, or the error when a description is wrong. The fixture registers both
 * types with a lookup that knows a single controller, "Hero"; Build wraps a component's text in a
 * one-object document and loads it into the fixture's scene. The tests then read the component
 * back from the first object, while the parameterised suite searches the error text. The engine is
 * never stepped, so loading is tested without any playback.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

class AnimComponentsTest : public ::testing::Test {
protected:
    AnimComponentsTest() {
        // The lookup reads `hero` when a document is loaded, not now, so the controller may be
        // created further down. Returning null for another name is what leads to the "no animator
        // controller named" error.
        RegisterAnimComponents(registry, [this](std::string_view name) {
            return name == "Hero" ? hero : nullptr;
        });
        std::string error;
        AnimatorControllerDesc d;
        d.name = "Hero";
        d.parameters = {{"Run", AnimatorParameterType::Bool}};
        d.layers = {{"Base Layer", 1.0f, "", {{"Idle", 1.0f}}, {}}};
        hero = AnimatorController::Create(d, error);
    }
    // The text is pasted between the brackets of the components array, so it must be a JSON
    // object, or several separated by commas. On failure `error` says why.
    bool Build(const std::string& components, ContentError& error) {
        const std::string text = R"({"objects": [{"id": "a", "components": [)" + components + "]}]}";
        return ContentLoader(registry).BuildScene(ContentDocument{"t.json", text}, scene, error);
    }

    ComponentRegistry registry;
    std::shared_ptr<const AnimatorController> hero;
    Engine engine;
    Scene scene{"dormant", -1};
};

TEST_F(AnimComponentsTest, ParticleSystemSettings) {
    ContentError error;
    ASSERT_TRUE(Build(R"({"type": "ParticleSystem", "startColor": "#FF0000", "startSize": 0.2, "rateOverTime": 30,
                          "burstCount": 4, "loop": false, "playOnAwake": false, "maxParticles": 64,
                          "simulationSpace": "World", "randomSeed": 7})",
                      error))
        << error.ToString();
    const auto* p = scene.objects()[0]->GetComponent<ParticleSystem>();
    ASSERT_TRUE(p);
    // A colour of six hex digits has no alpha part and comes out opaque.
    EXPECT_EQ(p->startColor, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(p->startSize, 0.2f);
    EXPECT_FLOAT_EQ(p->rateOverTime, 30.0f);
    EXPECT_EQ(p->burstCount, 4);
    EXPECT_FALSE(p->loop);
    EXPECT_FALSE(p->playOnAwake);
    EXPECT_EQ(p->maxParticles, 64);
    EXPECT_EQ(p->simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_EQ(p->randomSeed, 7u);
    EXPECT_FLOAT_EQ(p->duration, 5.0f);  // left out: the default
}

TEST_F(AnimComponentsTest, AnimatorByNameOrDescribedInPlace) {
    ContentError error;
    ASSERT_TRUE(Build(R"({"type": "Animator", "controller": "Hero", "speed": 2})", error)) << error.ToString();
    const auto* a = scene.objects()[0]->GetComponent<Animator>();
    ASSERT_TRUE(a);
    // Compares pointers: an animator that names a controller shares the registered one instead of
    // building its own.
    EXPECT_EQ(a->runtimeAnimatorController(), hero);
    EXPECT_FLOAT_EQ(a->speed, 2.0f);

    // A scene of its own, so that objects()[0] is the object from the second document and not the
    // one built above.
    Scene other("other", -1);
    // Jump and Idle are each both a parameter and a state, which is allowed because the two are
    // looked up separately. The first transition has no "from" and so applies from any state.
    const char* text = R"({"objects": [{"id": "b", "components": [{"type": "Animator", "controllerDesc": {
        "parameters": [{"name": "Jump", "type": "Trigger"}, {"name": "Idle", "type": "Int", "default": 2}],
        "layers": [{"states": [{"name": "Idle"}, {"name": "Jump", "length": 0.5, "loop": false}],
                    "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
                                    {"from": "Jump", "to": "Idle", "hasExitTime": true}]}]}}]}]})";
    ASSERT_TRUE(ContentLoader(registry).BuildScene(ContentDocument{"b.json", text}, other, error)) << error.ToString();
    const auto* b = other.objects()[0]->GetComponent<Animator>();
    ASSERT_TRUE(b && b->runtimeAnimatorController());
    // Nothing has set Idle, so the 2 is its declared default.
    EXPECT_EQ(b->GetInteger("Idle"), 2);
    EXPECT_TRUE(b->HasState(0, Animator::StringToHash("Jump")));
}

// One bad description. `name` becomes part of the test's name, so it must hold only letters,
// digits and underscores; `message` is a piece of the expected error.
struct BadDocument {
    const char* name;
    const char* components;
    const char* message;
};

class AnimComponentErrors : public AnimComponentsTest, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(AnimComponentErrors, NameTheField) {
    ContentError error;
    EXPECT_FALSE(Build(GetParam().components, error));
    // Searches for a part of the text, so the surrounding words, such as the file and path, may
    // change without breaking the rows.
    EXPECT_NE(error.ToString().find(GetParam().message), std::string::npos) << error.ToString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimComponentErrors,
    ::testing::Values(
        BadDocument{"UnknownController", R"({"type": "Animator", "controller": "Boss"})",
                    "no animator controller named 'Boss'"},
        BadDocument{"BrokenDescription",
                    R"({"type": "Animator", "controllerDesc": {"layers": [{"states": [{"name": "A"}],
                        "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}]}})",
                    "'A' -> 'B': no such state"},
        BadDocument{"UnknownSpace", R"({"type": "ParticleSystem", "simulationSpace": "Screen"})", "simulationSpace"},
        BadDocument{"NegativeCapacity", R"({"type": "ParticleSystem", "maxParticles": -1})", "must not be negative"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
