#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using UnloadingSceneTest = PhysicsTest;

// A level being unloaded takes its volumes with it, and nobody hears of their contacts ending:
// neither its own objects nor one of another scene that touched them.
TEST_F(UnloadingSceneTest, ASceneBeingUnloadedEndsItsContactsSilently) {
    // The probes of the level go with it: what they heard is kept here.
    std::vector<std::string> heard;
    const auto listen = [&heard](GameObject& object) {
        object.AddComponent<ContactProbe>().onContact = [&heard, name = object.name()](const std::string& hook,
                                                                                        GameObject& other) {
            heard.push_back(name + " " + hook + " " + other.name());
        };
    };
    Scene& level = engine.scenes().CreateScene("level", 5);
    GameObject& zone = level.CreateObject("zone");
    zone.AddComponent<BoxCollider>(BoxColliderSettings{Vec3(0.0f), Vec3(2.0f), true});
    listen(zone);
    GameObject& racer = level.CreateObject("racer");
    RigidbodySettings body;
    body.isKinematic = true;
    racer.AddComponent<Rigidbody>(body);
    racer.AddComponent<SphereCollider>(SphereColliderSettings{Vec3(0.0f), 0.5f, false});
    listen(racer);
    listen(Ball("visitor", Vec3(0.5f, 0, 0), 0.5f, true));
    Step(2);
    ASSERT_EQ(std::count(heard.begin(), heard.end(), "racer TriggerEnter zone"), 1);
    ASSERT_EQ(std::count(heard.begin(), heard.end(), "visitor TriggerEnter zone"), 1);

    heard.clear();
    engine.scenes().UnloadScene(5);
    EXPECT_FALSE(zone.activeInHierarchy());
    Step(2);
    EXPECT_EQ(engine.scenes().GetSceneByBuildIndex(5), nullptr);
    for (const std::string& line : heard) EXPECT_EQ(line.find("Exit"), std::string::npos) << line;
}

}  // namespace
}  // namespace physics_test
