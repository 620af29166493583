/*
 * Exercises Singleton with four small component types that differ in their attribute: none, a
 * template path, a path with the keep flag, and an empty path with that flag. Instance() gives the
 * recorded object, or else searches the scenes, or else copies a template obtained from
 * SingletonTemplates. Surplus copies are destroyed, either as they wake or by the search.
 * Destruction is completed by an engine step, so the tests step before they check that an object
 * is gone.
 */
#include "framework/Singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Scene;

// No attribute: found in scenes only.
class Solo : public Singleton<Solo> {
public:
    int onAwakeCalls = 0;

private:
    void OnAwake() override { ++onAwakeCalls; }
};

// Kept across scene loads, created from "Popup/Kept" when missing.
class Kept : public Singleton<Kept> {
public:
    static constexpr SingletonAttribute singletonAttribute{"Popup/Kept", true};
    int value = 0;
};

// Created from "Made" when missing; dies with its scene.
class Made : public Singleton<Made> {
public:
    static constexpr SingletonAttribute singletonAttribute{"Made"};
};

// An attribute with no template.
class Nameless : public Singleton<Nameless> {
public:
    static constexpr SingletonAttribute singletonAttribute{"", true};
};

// A template library of this test: objects of a scene the manager never loads, so they
// never wake.
class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        // Captures this and reads the pointers at each call, so a test can set a template after
        // the fixture is built. An unknown path and a pointer still unset both give null.
        SingletonTemplates::SetProvider([this](std::string_view path) -> const GameObject* {
            if (path == "Popup/Kept") return keptTemplate;
            if (path == "Made") return madeTemplate;
            return nullptr;
        });
    }
    // The provider holds a pointer to this fixture, so it must be taken out before the fixture is
    // gone.
    ~SingletonTest() override { SingletonTemplates::SetProvider(nullptr); }

    GameObject& Add(Scene& scene, const std::string& name) { return scene.CreateObject(name); }

    Engine engine;
    Scene& main = engine.scenes().CreateScene("main", 0);
    Scene library{"templates", -1};
    GameObject* keptTemplate = nullptr;
    GameObject* madeTemplate = nullptr;
};

TEST_F(SingletonTest, SecondCopyDestroysItselfWhenCreated) {
    GameObject& first = Add(main, "first");
    Solo& original = first.AddComponent<Solo>();
    GameObject& second = Add(main, "second");
    Solo& duplicate = second.AddComponent<Solo>();

    EXPECT_FALSE(original.isDestroy);
    EXPECT_TRUE(duplicate.isDestroy);
    // The whole object goes, not just the extra component.
    EXPECT_TRUE(second.IsDestroying());
    // A duplicate gets its OnAwake call too, so an override must not take the call as proof that
    // it is the instance; isDestroy tells the two apart.
    EXPECT_EQ(duplicate.onAwakeCalls, 1);
    engine::Handle<GameObject> secondHandle(second);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(Solo::Instance(), &original);
}

TEST_F(SingletonTest, CopyInANewlyLoadedSceneDestroysItself) {
    GameObject& kept = Add(main, "kept");
    Kept& original = kept.AddComponent<Kept>();
    ASSERT_EQ(Kept::Instance(), &original);
    // Puts a second Kept into the scene while it loads, as a level holding its own copy would.
    engine.scenes().SetLoader([](int, Scene& scene, std::string&) {
        scene.CreateObject("again").AddComponent<Kept>();
        return true;
    });
    engine.scenes().LoadScene(1);
    engine.Step(1.0f / 60);
    // Counting the components shows that the newcomer is gone and not merely passed over.
    EXPECT_EQ(engine.FindObjectsOfType<Kept>().size(), 1u);
    EXPECT_EQ(Kept::Instance(), &original);
}

TEST_F(SingletonTest, InstanceTakesTheFirstFoundAndDestroysTheOthers) {
    Solo* first = nullptr;
    Solo* second = nullptr;
    {
        // Both exist before either wakes, as when one scene holds two copies.
        Engine::DeferWake defer(engine);
        first = &Add(main, "a").AddComponent<Solo>();
        second = &Add(main, "b").AddComponent<Solo>();
        // Neither copy has woken to record itself, so this call has to search. It keeps the first
        // and marks the other for destruction at once.
        EXPECT_EQ(Solo::Instance(), first);
        EXPECT_TRUE(second->gameObject().IsDestroying());
    }
    EXPECT_TRUE(Solo::Instantiated());
    EXPECT_FALSE(first->isDestroy);
    // The search recorded this copy before it woke, and that must not lead to a second OnAwake
    // call.
    EXPECT_EQ(first->onAwakeCalls, 1);
}

TEST_F(SingletonTest, NothingFoundAndNoTemplateGivesNullAndRecordsNothing) {
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_FALSE(Solo::Instantiated());
    // The attribute is there but its path is empty, so there is nothing to copy and the result is
    // null.
    EXPECT_EQ(Nameless::Instance(), nullptr);
    EXPECT_FALSE(Nameless::Instantiated());
    EXPECT_EQ(main.objectCount(), 0);
    // Found later, once it exists.
    Solo& solo = Add(main, "solo").AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), &solo);
}

TEST_F(SingletonTest, MissingTemplateGivesNull) {
    // The provider knows this path, but madeTemplate is still null.
    EXPECT_EQ(Made::Instance(), nullptr);
    EXPECT_FALSE(Made::Instantiated());
}

TEST_F(SingletonTest, CreatesFromTheTemplateNamedAfterTheType) {
    // Named differently from the type, so the name check below shows that the copy was renamed.
    GameObject& tpl = library.CreateObject("MadeTemplate");
    tpl.AddComponent<Made>();
    madeTemplate = &tpl;

    Made* made = Made::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(&made->gameObject(), &tpl);
    EXPECT_EQ(made->gameObject().name(), "Made");
    // The template lives in library, but the copy belongs to main.
    EXPECT_EQ(&made->gameObject().scene(), &main);
    EXPECT_TRUE(made->gameObject().activeInHierarchy());
    EXPECT_FALSE(made->isDestroy);
    // A second read gives the same object; the count below confirms that no further copy was made.
    EXPECT_EQ(Made::Instance(), made);
    EXPECT_EQ(engine.FindObjectsOfType<Made>().size(), 1u);
}

TEST_F(SingletonTest, TemplateWithoutTheComponentGivesNullAndLeavesNoCopy) {
    // The provider finds this object, but it carries no Made component.
    madeTemplate = &library.CreateObject("Empty");
    testing_support::LogCapture log;
    EXPECT_EQ(Made::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Singleton: the template 'Made' has no Made component"));
    EXPECT_FALSE(Made::Instantiated());
    // Objects are removed by a step, so the count that must be zero is taken after one.
    engine.Step(1.0f / 60);
    EXPECT_EQ(main.objectCount(), 0);
}

TEST_F(SingletonTest, KeptInstanceSurvivesSceneUnload) {
    engine.scenes().SetLoader([](int, Scene& scene, std::string&) {
        // The 7 marks this object, so the check after the unload shows that it kept its state.
        scene.CreateObject("kept").AddComponent<Kept>().value = 7;
        scene.CreateObject("solo").AddComponent<Solo>();
        return true;
    });
    engine.scenes().LoadScene(4);
    engine.Step(1.0f / 60);
    Kept* kept = Kept::Instance();
    Solo* solo = Solo::Instance();
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(solo, nullptr);
    // The raw pointers cannot be tested once their objects may be destroyed; handles can.
    engine::Handle<Kept> keptHandle(kept);
    engine::Handle<Solo> soloHandle(solo);

    engine.scenes().UnloadScene(4);
    engine.Step(1.0f / 60);
    ASSERT_EQ(engine.scenes().GetSceneByBuildIndex(4), nullptr);
    ASSERT_TRUE(keptHandle);
    // The object now belongs to the persistent scene, which is why unloading scene 4 leaves it
    // alone.
    EXPECT_EQ(&kept->gameObject().scene(), &engine.scenes().persistentScene());
    EXPECT_EQ(kept->value, 7);
    EXPECT_EQ(Kept::Instance(), kept);
    EXPECT_FALSE(soloHandle);
    // Destroying the instance also clears the record, so the read below searches again and finds
    // nothing.
    EXPECT_FALSE(Solo::Instantiated());
    EXPECT_EQ(Solo::Instance(), nullptr);
}

TEST_F(SingletonTest, KeptInstanceMadeFromTemplateSurvivesSceneUnload) {
    GameObject& tpl = library.CreateObject("KeptTemplate");
    tpl.AddComponent<Kept>().value = 3;
    keptTemplate = &tpl;
    engine.scenes().SetLoader([](int, Scene& scene, std::string&) {
        scene.CreateObject("level");
        return true;
    });
    engine.scenes().LoadScene(4);
    engine.Step(1.0f / 60);
    // Scene 4 is the active one when the copy is made, so the unload below puts the keep flag to
    // the test.
    engine.scenes().SetActiveScene(*engine.scenes().GetSceneByBuildIndex(4));

    Kept* kept = Kept::Instance();
    ASSERT_NE(kept, nullptr);
    engine::Handle<Kept> handle(kept);
    engine.scenes().UnloadScene(4);
    engine.Step(1.0f / 60);
    ASSERT_TRUE(handle);
    // The 3 was set on the template, so the copy took over its field values.
    EXPECT_EQ(kept->value, 3);
    // Neither the "Popup/" of the path nor the template's own name is carried over.
    EXPECT_EQ(kept->gameObject().name(), "Kept");
}

TEST_F(SingletonTest, DestroyingTheInstanceMakesTheNextReadSearchAgain) {
    Solo& first = Add(main, "first").AddComponent<Solo>();
    ASSERT_EQ(Solo::Instance(), &first);
    engine.Destroy(first.gameObject());
    engine.Step(1.0f / 60);
    EXPECT_FALSE(Solo::Instantiated());
    Solo& next = Add(main, "next").AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), &next);
}

TEST_F(SingletonTest, SettingTheInstanceRecordsIt) {
    Solo& solo = Add(main, "solo").AddComponent<Solo>();
    Solo::SetInstance(&solo);
    EXPECT_TRUE(Solo::Instantiated());
    EXPECT_EQ(Solo::Instance(), &solo);
    // Clears the record although solo is still alive. Instantiated only reports the record and
    // does not search, so it turns false.
    Solo::SetInstance(nullptr);
    EXPECT_FALSE(Solo::Instantiated());
}

}  // namespace
