/*
 * Checks that a component registry gathers types from separate functions, links names with C++
 * types, and refuses an empty or repeated name. One test carries a type defined here through a
 * JSON scene build, to see that its registered reader fills the field.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "tests/engine/content/ContentProbes.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace content_test;

namespace {

// What another engine module does: registers its own types from its own function.
class Spinner : public Component {
public:
    float rate = 0.0f;
};
void RegisterSpinnerModule(ComponentRegistry& registry) {
    // The JSON key is the member's own name, so renaming `rate` would also change the content
    // format.
    registry.Register<Spinner>("Spinner", [](Spinner& c, const FieldReader& r) { READ_FIELDS(r, c, rate); });
}

TEST(ComponentRegistryTest, ModulesAddTheirOwnTypes) {
    ComponentRegistry registry;
    RegisterProbes(registry);
    RegisterSpinnerModule(registry);
    // The names come back sorted: Probe is registered before Marker and Needy but listed after
    // them.
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Marker", "Needy", "Probe", "Spinner"}));
    EXPECT_EQ(registry.NameOf(std::type_index(typeid(Spinner))), "Spinner");
    // An unregistered type gives an empty name and not a failure.
    EXPECT_EQ(registry.NameOf(std::type_index(typeid(int))), "");

    Engine engine;
    Scene scene("dormant", -1);
    ContentError error;
    ASSERT_TRUE(ContentLoader(registry).BuildScene(
        ContentDocument{"s.json", R"({"objects": [{"id": "s", "components": [{"type": "Spinner", "rate": 90}]}]})"},
        scene, error))
        << error.ToString();
    EXPECT_FLOAT_EQ(scene.objects()[0]->GetComponent<Spinner>()->rate, 90.0f);
}

TEST(ComponentRegistryTest, NameIsRegisteredOnce) {
    ComponentRegistry registry;
    testing_support::LogCapture log;
    EXPECT_TRUE(registry.Register<Spinner>("Spinner"));
    EXPECT_FALSE(registry.Register<Marker>("Spinner"));
    EXPECT_FALSE(registry.Register<Marker>(""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ComponentRegistry: the component type 'Spinner' is already registered"));
    // The refused calls must leave the first registration untouched: the name still leads to
    // Spinner and the count stays 1.
    ASSERT_NE(registry.Find("Spinner"), nullptr);
    EXPECT_EQ(registry.Find("Spinner")->cppType, std::type_index(typeid(Spinner)));
    EXPECT_EQ(registry.count(), 1);
}

}  // namespace
