/*
 * Exercises SimplePool, which hands out copies of a template, takes them back as idle and hands
 * them out again. Spawn reuses an idle copy or makes a new one, and Despawn puts a copy back, or
 * destroys the object when no live pool stands behind it. GetStackCount tells how many copies are
 * idle. The pools and the storage object are reached through static calls and would carry over
 * between tests, so the fixture sets the storage on entry and clears both on exit.
 */
#include "framework/SimplePool.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "framework/PoolMember.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Handle;
using engine::Quat;
using engine::Scene;
using engine::Vec3;

// Counts its activations, to show a reused copy wakes again.
class Effect : public engine::Component {
public:
    int enables = 0;

private:
    void OnEnable() override { ++enables; }
};

class SimplePoolTest : public ::testing::Test {
protected:
    SimplePoolTest() {
        // Added before the first Spawn, so that the copies carry an Effect as well.
        prefab.AddComponent<Effect>();
        SimplePool::SetStorage(&storage.transform());
    }
    ~SimplePoolTest() override {
        // Runs while engine and the scenes still exist, since members are destroyed after the
        // destructor's body.
        SimplePool::ClearAllPoolType();
        SimplePool::SetStorage(nullptr);
    }

    // The order of these members matters: main is made from engine, prefab from library and
    // storage from main.
    Engine engine;
    Scene& main = engine.scenes().CreateScene("main", 0);
    // Built directly and not through engine.scenes(), which keeps the template out of the scenes
    // that the engine runs.
    Scene library{"templates", -1};
    GameObject& prefab = library.CreateObject("Fx");
    GameObject& storage = main.CreateObject("TemplateStorage");
    const Quat identity{1, 0, 0, 0};
};

TEST_F(SimplePoolTest, FirstSpawnMakesAMarkedCopyUnderTheStorage) {
    GameObject& copy = SimplePool::Spawn(prefab, Vec3(1, 2, 3), identity);
    EXPECT_NE(&copy, &prefab);
    // The number counts the copies this pool has made, starting at 1.
    EXPECT_EQ(copy.name(), "Fx (1)");
    ASSERT_NE(copy.GetComponent<PoolMember>(), nullptr);
    // The copy's link to its pool can expire, which is how a copy can outlive its pool.
    EXPECT_FALSE(copy.GetComponent<PoolMember>()->myPool.expired());
    EXPECT_EQ(copy.transform().parent(), &storage.transform());
    EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(copy.activeInHierarchy());
    // Exactly one: making the copy and placing it must not enable it twice.
    EXPECT_EQ(copy.GetComponent<Effect>()->enables, 1);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
}

TEST_F(SimplePoolTest, DespawnedCopyIsReused) {
    GameObject& copy = SimplePool::Spawn(prefab, Vec3(0), identity);
    SimplePool::Despawn(copy);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_FALSE(copy.IsDestroying());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);

    GameObject& again = SimplePool::Spawn(prefab, Vec3(4, 5, 6), identity);
    EXPECT_EQ(&again, &copy);
    EXPECT_TRUE(again.activeInHierarchy());
    EXPECT_EQ(again.transform().position(), Vec3(4, 5, 6));
    // One enable from the first spawn and one from the reuse, counted on the same component.
    EXPECT_EQ(again.GetComponent<Effect>()->enables, 2);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
}

TEST_F(SimplePoolTest, GrowsWhenNoCopyIsIdle) {
    std::set<GameObject*> copies;
    for (int i = 0; i < 5; ++i) copies.insert(&SimplePool::Spawn(prefab, Vec3(0), identity));
    EXPECT_EQ(copies.size(), 5u);
    std::set<std::string> names;
    for (GameObject* c : copies) names.insert(c->name());
    EXPECT_EQ(names, (std::set<std::string>{"Fx (1)", "Fx (2)", "Fx (3)", "Fx (4)", "Fx (5)"}));
    for (GameObject* c : copies) SimplePool::Despawn(*c);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 5);
    // All five come back before a sixth is made.
    std::set<GameObject*> reused;
    for (int i = 0; i < 5; ++i) reused.insert(&SimplePool::Spawn(prefab, Vec3(0), identity));
    // Compared as sets, so the order in which idle copies come back is left open.
    EXPECT_EQ(reused, copies);
    // All five are in use again, so a new copy is made and the numbering goes on.
    EXPECT_EQ(SimplePool::Spawn(prefab, Vec3(0), identity).name(), "Fx (6)");
}

TEST_F(SimplePoolTest, DespawnOfAnObjectFromNoPoolDestroysIt) {
    GameObject& loose = main.CreateObject("loose");
    Handle<GameObject> handle(loose);
    SimplePool::Despawn(loose);
    EXPECT_TRUE(loose.IsDestroying());
    // Despawn only marked the object as being destroyed; the step removes it and empties the
    // handle.
    engine.Step(1.0f / 60);
    EXPECT_FALSE(handle);
}

TEST_F(SimplePoolTest, DespawningTwiceQueuesOnce) {
    GameObject& copy = SimplePool::Spawn(prefab, Vec3(0), identity);
    SimplePool::Despawn(copy);
    SimplePool::Despawn(copy);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
    // Had the copy been queued twice, these two spawns would hand out the same object to two
    // users.
    GameObject& a = SimplePool::Spawn(prefab, Vec3(0), identity);
    GameObject& b = SimplePool::Spawn(prefab, Vec3(0), identity);
    EXPECT_NE(&a, &b);
}

TEST_F(SimplePoolTest, DespawnMovesTheCopyBackUnderTheStorage) {
    GameObject& holder = main.CreateObject("holder");
    GameObject& copy = SimplePool::Spawn(prefab, Vec3(0), identity);
    copy.transform().SetParent(&holder.transform());
    SimplePool::Despawn(copy);
    EXPECT_EQ(copy.transform().parent(), &storage.transform());
}

TEST_F(SimplePoolTest, IdleCopiesDestroyedElsewhereAreSkipped) {
    engine.scenes().SetLoader([](int, Scene& scene, std::string&) {
        scene.CreateObject("level");
        return true;
    });
    engine.scenes().LoadScene(4);
    // The load is carried out by the step, so Find has to come after it.
    engine.Step(1.0f / 60);
    GameObject& level = *engine.Find("level");

    GameObject& copy = SimplePool::Spawn(prefab, Vec3(0), identity);
    // With no storage set, Despawn leaves the copy under its present parent, here the level's
    // object, so that unloading the level destroys an idle copy.
    SimplePool::SetStorage(nullptr);
    copy.transform().SetParent(&level.transform());
    SimplePool::Despawn(copy);
    // The idle copy dies with the level it was left in.
    engine.scenes().UnloadScene(4);
    engine.Step(1.0f / 60);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
    GameObject& fresh = SimplePool::Spawn(prefab, Vec3(0), identity);
    // Number 2 shows that a new copy was made, and that the numbering still counts the destroyed
    // one.
    EXPECT_EQ(fresh.name(), "Fx (2)");
    EXPECT_TRUE(fresh.activeInHierarchy());
}

TEST_F(SimplePoolTest, PreloadLeavesIdleCopies) {
    SimplePool::Preload(prefab, 3);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 3);
    // Stops here on a wrong count, since the loop below would pass without checking anything if
    // there were no children.
    ASSERT_EQ(storage.transform().childCount(), 3);
    for (engine::Transform* child : storage.transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
}

TEST_F(SimplePoolTest, ClearPoolDestroysIdleCopiesAndOrphansTheRest) {
    GameObject& inUse = SimplePool::Spawn(prefab, Vec3(0), identity);
    GameObject& idle = SimplePool::Spawn(prefab, Vec3(0), identity);
    SimplePool::Despawn(idle);
    // Handles can still be tested after the objects are destroyed, which the plain references
    // cannot.
    Handle<GameObject> idleHandle(idle);
    Handle<GameObject> inUseHandle(inUse);

    SimplePool::ClearPool(prefab);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(idleHandle);
    // ASSERT, because the next call uses inUse and needs it to be alive.
    ASSERT_TRUE(inUseHandle);
    // Its pool is gone, so giving it back destroys it.
    SimplePool::Despawn(inUse);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(inUseHandle);
}

TEST_F(SimplePoolTest, PoolsAreKeptPerTemplate) {
    GameObject& other = library.CreateObject("Other");
    GameObject& a = SimplePool::Spawn(prefab, Vec3(0), identity);
    GameObject& b = SimplePool::Spawn(other, Vec3(0), identity);
    SimplePool::Despawn(a);
    SimplePool::Despawn(b);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
    EXPECT_EQ(SimplePool::GetStackCount(other), 1);
    // Both a and b are idle at this point, and the template decides which one comes back.
    EXPECT_EQ(&SimplePool::Spawn(other, Vec3(0), identity), &b);
    SimplePool::ClearAllPoolType();
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
}

}  // namespace
