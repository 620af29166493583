/*
 * Steps a small engine in quarter-second frames and checks when an object carrying AutoDestructor
 * ends and in which way: destroyed, switched off or put back in its SimplePool. A test sets the
 * component's fields, either on a library prefab that is then copied or on an object in the scene,
 * and counts frames with FramesUntilGone. The timer starts from an activation, so the order of
 * setting fields and activating matters. Pools are static state shared between tests, which is why
 * the fixture empties them.
 */
#include "framework/AutoDestructor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/PoolMember.h"
#include "framework/SimplePool.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Handle;
using engine::Scene;
using Type = AutoDestructor::TypeDestroy;

// A quarter is exact in binary floating point, so dividing a delay by it gives whole frames: 1.5 /
// 0.25 = 6.
constexpr float kDestructorFrame = 0.25f;

class AutoDestructorTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the pools are emptied while the engine
    // and the prefab scene still exist.
    ~AutoDestructorTest() override { SimplePool::ClearAllPoolType(); }

    // Frames stepped until the object is gone or inactive (0 if never within `limit`).
    int FramesUntilGone(GameObject& obj, int limit = 20) {
        // Taken before the first step, because a step may destroy obj; from then on only the
        // handle may be asked, and it is tested before it is followed.
        Handle<GameObject> handle(obj);
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step(kDestructorFrame);
            if (!handle || !handle->activeSelf()) return frame;
        }
        // Frames count from 1, so 0 cannot be mistaken for a real answer.
        return 0;
    }

    Engine engine;
    Scene& scene = engine.scenes().CreateScene("level", 4);
    // Holds the prefabs apart from the level. Declared after engine, so it is destroyed first.
    Scene library{"templates", -1};
};

// One setting of the component and the end it must lead to. isPutToPool wins over typeDestroy: the
// first row asks for Disable and still ends in the pool.
struct EndCase {
    bool isPutToPool;
    Type typeDestroy;
    bool pooled;  // the object came from a pool
    const char* outcome;
};

TEST_F(AutoDestructorTest, EachKindOfEnd) {
    const std::vector<EndCase> cases = {
        {true, Type::Disable, true, "idle in pool"},     {false, Type::PutToPool, true, "idle in pool"},
        {false, Type::Disable, true, "inactive"},        {false, Type::Destroy, true, "destroyed"},
        {false, Type::Disable, false, "inactive"},       {false, Type::Destroy, false, "destroyed"},
        // A pool end for an object that never came from a pool destroys it.
        {true, Type::Destroy, false, "destroyed"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + (c.pooled ? " (pooled)" : ""));
        // A new prefab for each case, so GetStackCount below counts this case's copy alone.
        GameObject& prefab = library.CreateObject("Fx");
        AutoDestructor& settings = prefab.AddComponent<AutoDestructor>();
        settings.isPutToPool = c.isPutToPool;
        settings.typeDestroy = c.typeDestroy;
        GameObject& obj = c.pooled ? SimplePool::Spawn(prefab, engine::Vec3(0), engine::Quat(1, 0, 0, 0))
                                   : engine.Instantiate(prefab, scene);
        Handle<GameObject> handle(obj);
        // timeDestroy keeps its default here, and 6 frames of 0.25 s put the end at 1.5 s.
        ASSERT_EQ(FramesUntilGone(obj), 6);

        // A copy idle in the pool is inactive too, so the flag cannot tell the two apart; the
        // prefab's stack count can.
        std::string outcome;
        if (!handle) outcome = "destroyed";
        else if (c.pooled && SimplePool::GetStackCount(prefab) == 1) outcome = "idle in pool";
        else outcome = "inactive";
        EXPECT_EQ(outcome, c.outcome);
        SimplePool::ClearPool(prefab);
    }
}

TEST_F(AutoDestructorTest, FiresAfterTimeDestroySeconds) {
    for (float seconds : {0.25f, 1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(seconds);
        GameObject& obj = scene.CreateObject("fx");
        AutoDestructor& destructor = obj.AddComponent<AutoDestructor>();
        destructor.isPutToPool = false;
        // The first schedule was made at creation with the default; this one counts.
        obj.SetActive(false);
        // Set while the object is off, so the activation on the next line schedules with the new
        // delay.
        destructor.timeDestroy = seconds;
        obj.SetActive(true);
        EXPECT_EQ(FramesUntilGone(obj), static_cast<int>(seconds / kDestructorFrame));
    }
}

TEST_F(AutoDestructorTest, DisablingCancelsAndEnablingStartsAgain) {
    GameObject& obj = scene.CreateObject("fx");
    AutoDestructor& destructor = obj.AddComponent<AutoDestructor>();
    destructor.isPutToPool = false;
    destructor.timeDestroy = 1.0f;
    // Three frames are 0.75 s, short of the end, so a schedule is still pending when the component
    // is disabled.
    engine.Step(kDestructorFrame);
    engine.Step(kDestructorFrame);
    engine.Step(kDestructorFrame);
    destructor.SetEnabled(false);
    // Eight frames are 2 s, long enough for a schedule that survived the disabling to show itself.
    for (int i = 0; i < 8; ++i) engine.Step(kDestructorFrame);
    EXPECT_TRUE(obj.activeSelf());
    // A full second again from the new activation.
    destructor.SetEnabled(true);
    // 1.0 / 0.25 = 4 frames; a timer that resumed with its remaining 0.25 s would give 1.
    EXPECT_EQ(FramesUntilGone(obj), 4);
}

TEST_F(AutoDestructorTest, ReusedPoolCopyIsScheduledAgain) {
    GameObject& prefab = library.CreateObject("Fx");
    // Set on the prefab before the spawn, so the copy has the short delay from its first
    // activation and needs no off-and-on.
    prefab.AddComponent<AutoDestructor>().timeDestroy = 0.5f;
    GameObject& first = SimplePool::Spawn(prefab, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    EXPECT_EQ(FramesUntilGone(first), 2);
    GameObject& again = SimplePool::Spawn(prefab, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    // The same address proves that the pool handed back the old object, so the next count tests a
    // second schedule on it.
    ASSERT_EQ(&again, &first);
    EXPECT_EQ(FramesUntilGone(again), 2);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
}

TEST_F(AutoDestructorTest, PausedGameHoldsTheTimer) {
    GameObject& obj = scene.CreateObject("fx");
    obj.AddComponent<AutoDestructor>().isPutToPool = false;
    engine::Time::timeScale = 0.0f;
    // Twelve frames are twice what the timer needs at normal speed, and 0 means the object
    // outlasted them.
    EXPECT_EQ(FramesUntilGone(obj, 12), 0);
    engine::Time::timeScale = 1.0f;
    // The full 6 frames are still due: the paused ones used up none of the delay.
    EXPECT_EQ(FramesUntilGone(obj), 6);
}

}  // namespace
