/*
 * Shared base for the physics tests: a fresh engine with one scene per test, helpers that build
 * simple objects, and a probe that logs contacts. Tests place objects with the helpers, attach a
 * ContactProbe where they want to listen, advance time with Step, and then query the log or the
 * world. Since Step advances by exactly the fixed time step, the step numbers in the log can be
 * compared with the frames a test ran.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Records every contact hook its object receives, with the physics step it came in.
class ContactProbe : public Component {
public:
    // Keeps the other object's name as a copy, not a pointer, so the log can still be read after
    // that object is destroyed.
    struct Entry {
        std::string hook;
        std::string other;
        std::int64_t step;
    };
    std::vector<Entry> log;
    // Optional; lets a test act in the middle of contact delivery, for example by destroying
    // objects.
    std::function<void(const std::string& hook, GameObject& other)> onContact;

    int Count(const std::string& hook) const {
        int n = 0;
        for (const auto& e : log) n += e.hook == hook;
        return n;
    }
    int Count(const std::string& hook, const std::string& other) const {
        int n = 0;
        for (const auto& e : log) n += e.hook == hook && e.other == other;
        return n;
    }
    // Step numbers in the order the hooks arrived; a step appears twice if two objects reported in
    // it.
    std::vector<std::int64_t> Steps(const std::string& hook) const {
        std::vector<std::int64_t> out;
        for (const auto& e : log)
            if (e.hook == hook) out.push_back(e.step);
        return out;
    }

    void OnTriggerEnter(GameObject& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(GameObject& o) override { Note("TriggerStay", o); }
    void OnTriggerExit(GameObject& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter(GameObject& o) override { Note("CollisionEnter", o); }
    void OnCollisionExit(GameObject& o) override { Note("CollisionExit", o); }

private:
    void Note(const char* hook, GameObject& other) {
        const auto* w = Engine::Get().FindSystem<PhysicsWorld>();
        // A step of -1 means no physics world was found. The entry is logged before onContact
        // runs, so the callback already sees it.
        log.push_back({hook, other.name(), w ? w->stepCount() : -1});
        if (onContact) onContact(hook, other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    // Has to stay below engine: members are initialized in declaration order, and this one calls
    // into it.
    Scene& scene = engine.scenes().CreateScene("physics");

    PhysicsWorld& world() { return engine.System<PhysicsWorld>(); }

    // One frame of exactly one physics step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(Time::fixedDeltaTime);
    }

    // Sets the position before returning, so components added by the caller start out in the right
    // place.
    GameObject& Make(const std::string& name, const Vec3& at) {
        GameObject& go = scene.CreateObject(name);
        go.transform().SetPosition(at);
        return go;
    }
    // Static because it gets no Rigidbody; size is the full edge length, not the half extent.
    GameObject& StaticBox(const std::string& name, const Vec3& at, const Vec3& size, bool trigger) {
        GameObject& go = Make(name, at);
        go.AddComponent<BoxCollider>(BoxColliderSettings{Vec3(0.0f), size, trigger});
        return go;
    }
    // A ball with a body; gravity off unless asked.
    GameObject& Ball(const std::string& name, const Vec3& at, float radius, bool kinematic, bool gravity = false) {
        GameObject& go = Make(name, at);
        RigidbodySettings s;
        s.isKinematic = kinematic;
        s.useGravity = gravity;
        s.angularDrag = 0.0f;
        go.AddComponent<Rigidbody>(s);
        go.AddComponent<SphereCollider>(SphereColliderSettings{Vec3(0.0f), radius, false});
        return go;
    }
};

}  // namespace physics_test
