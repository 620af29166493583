/*
 * Checks that the physics simulation repeats exactly, down to the last bit of the bodies'
 * transforms. RunPile builds a fresh engine and scene, steps it, and folds the final positions and
 * rotations into one hash through Mix. The test compares two equal runs, then a run one step
 * shorter, which must give another hash.
 */
#include <cstring>
#include <memory>

#include "engine/physics/Joint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Works on the float's bit pattern, not its value, so even 0.0 and -0.0 hash differently. The
// result depends on the order of calls, and the product wraps modulo 2^64.
std::uint64_t Mix(std::uint64_t h, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return (h ^ bits) * 1099511628211ull;
}

// A pile of mixed bodies on a mesh floor, with a chain of joints and a few triggers; returns a
// hash of every transform after `steps` steps, bit for bit.
std::uint64_t RunPile(int steps) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("pile");
    auto mesh = std::make_shared<TriangleMeshData>();
    mesh->vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}, {0, 2, 0}};
    // Four slopes rise from the corners to the apex at y = 2; there is no base triangle.
    mesh->indices = {0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0};
    scene.CreateObject("floor").AddComponent<MeshCollider>(MeshColliderSettings{mesh, false});
    std::vector<GameObject*> all;
    for (int i = 0; i < 24; ++i) {
        GameObject& go = scene.CreateObject("b" + std::to_string(i));
        go.transform().SetPosition(Vec3((i % 4) * 0.7f - 1.0f, 3.0f + i * 0.6f, (i / 4 % 3) * 0.6f - 0.6f));
        go.transform().SetEulerAngles(Vec3(i * 13.0f, i * 29.0f, i * 7.0f));
        go.AddComponent<Rigidbody>();
        if (i % 3 == 0) go.AddComponent<BoxCollider>(BoxColliderSettings{Vec3(0.0f), Vec3(0.6f, 0.4f, 0.8f), false});
        else if (i % 3 == 1) go.AddComponent<SphereCollider>(SphereColliderSettings{Vec3(0.0f), 0.35f, false});
        else go.AddComponent<CapsuleCollider>(CapsuleColliderSettings{Vec3(0.0f), 0.25f, 1.0f, i % 2 ? 0 : 2, false});
        // Makes four chains of six: bodies 0, 6, 12 and 18 start one, the others are joined to the
        // body before them. all.back() is that body only because go is pushed after this block.
        if (i > 0 && i % 6 != 0) {
            JointSettings js;
            js.anchor = Vec3(0, -0.3f, 0);
            go.AddComponent<Joint>(js, Handle<Rigidbody>(all.back()->GetComponent<Rigidbody>()));
        }
        all.push_back(&go);
    }
    for (int i = 0; i < 6; ++i)
        scene.CreateObject("t" + std::to_string(i))
            .AddComponent<BoxCollider>(BoxColliderSettings{Vec3(i - 3.0f, 1.0f, 0), Vec3(1.0f), true});
    all.front()->GetComponent<Rigidbody>()->AddForce(Vec3(2, 0, 1), ForceMode::Impulse);
    for (int i = 0; i < steps; ++i) engine.Step(Time::fixedDeltaTime);
    std::uint64_t h = 1469598103934665603ull;
    for (GameObject* go : all) {
        const Vec3 p = go->transform().position();
        const Quat q = go->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) h = Mix(h, f);
    }
    // Everything moved: the run is not trivially equal.
    EXPECT_LT(all.back()->transform().position().y, 3.0f + 23 * 0.6f - 1.0f);
    return h;
}

TEST(PhysicsDeterminismTest, SameSceneTwiceGivesBitIdenticalTransforms) {
    const std::uint64_t first = RunPile(200);
    // Shift the heap so nothing can lean on addresses.
    std::vector<std::unique_ptr<char[]>> ballast;
    // Blocks of 5 to 3557 bytes, kept alive through the second run.
    for (int i = 0; i < 97; ++i) ballast.push_back(std::make_unique<char[]>(static_cast<std::size_t>(i * 37 + 5)));
    const std::uint64_t second = RunPile(200);
    EXPECT_EQ(first, second);
    // Shows the hash is sensitive: the 200th step must still change some transform.
    EXPECT_NE(first, RunPile(199));
}

}  // namespace
}  // namespace physics_test
