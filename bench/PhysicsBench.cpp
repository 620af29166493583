// Cost of one physics step: 8 racers moving through a level strewn with 300 trigger volumes
// (pick-ups, lane sensors), on a solid floor.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

// Two benchmarks share RunPhysicsStep and differ only in the kinematic flag, which sets up the
// bodies and picks how the loop moves them. Each timed pass steers the eight bodies and then calls
// PhysicsWorld::FixedStep directly, leaving out the rest of an engine frame. Trigger callbacks
// arrive at the TriggerCounter beside each body, and the contact figure at the end is read from
// one of these.
struct TriggerCounter : Component {
    long long contacts = 0;
    void OnTriggerEnter(GameObject&) override { ++contacts; }
    void OnTriggerStay(GameObject&) override { ++contacts; }
};

// 300 triggers on a 40 x 60 m field, 8 bodies bouncing between its edges. Kinematic racers are
// moved by their transforms (as inside lanes), dynamic ones by velocity on the floor.
void RunPhysicsStep(benchmark::State& state, bool kinematic) {
    Log::SetEnabled(false);
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("bench");
    GameObject& floor = scene.CreateObject("floor");
    floor.transform().SetPosition(Vec3(0, -0.5f, 30));
    floor.AddComponent<BoxCollider>(BoxColliderSettings{Vec3(0.0f), Vec3(40, 1, 60), false});
    for (int i = 0; i < 300; ++i) {
        GameObject& t = scene.CreateObject("trigger");
        // A grid of 20 columns 2 m apart and 15 rows 4 m apart: the last trigger, i = 299, lands
        // in column 19 and row 14, at x = 19 and z = 57.
        t.transform().SetPosition(Vec3(-19.0f + (i % 20) * 2.0f, 0.5f, 1.0f + (i / 20) * 4.0f));
        t.AddComponent<BoxCollider>(BoxColliderSettings{Vec3(0.0f), Vec3(1.0f), true});
    }
    std::vector<Rigidbody*> bodies;
    std::vector<Vec3> velocity;
    TriggerCounter* counter = nullptr;
    for (int i = 0; i < 8; ++i) {
        GameObject& racer = scene.CreateObject("racer");
        racer.transform().SetPosition(Vec3(-14.0f + i * 4.0f, 1.0f, 2.0f + i * 3.0f));
        RigidbodySettings s;
        s.isKinematic = kinematic;
        // Keeps contacts from tipping the dynamic capsules over.
        s.constraints = kFreezeRotation;
        bodies.push_back(&racer.AddComponent<Rigidbody>(s));
        racer.AddComponent<CapsuleCollider>(CapsuleColliderSettings{Vec3(0.0f), 0.4f, 2.0f, 1, false});
        counter = &racer.AddComponent<TriggerCounter>();
        velocity.push_back(Vec3(i % 2 ? 3.0f : -3.0f, 0.0f, 6.0f));
    }
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    engine.Step(Time::fixedDeltaTime);  // everything built
    const float dt = Time::fixedDeltaTime;
    for (auto _ : state) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Transform& t = bodies[i]->transform();
            const Vec3 p = t.position();
            // The sign comes from the side the body is on, not from flipping the old one. A body
            // at x = 19.02 gets -3 and still gets -3 if the next step finds it outside, where a
            // flip would send it out again.
            if (p.x < -19.0f || p.x > 19.0f) velocity[i].x = p.x < 0 ? std::fabs(velocity[i].x) : -std::fabs(velocity[i].x);
            if (p.z < 1.0f || p.z > 59.0f) velocity[i].z = p.z < 30 ? std::fabs(velocity[i].z) : -std::fabs(velocity[i].z);
            // Both ways aim at the same horizontal speed. The dynamic body keeps the vertical
            // velocity the simulation gave it, since writing 0 there would erase the effect of
            // falling or floor contact at each step.
            if (kinematic) t.SetPosition(p + velocity[i] * dt);
            else bodies[i]->SetVelocity(Vec3(velocity[i].x, bodies[i]->velocity().y, velocity[i].z));
        }
        world.FixedStep(dt);
    }
    state.counters["contactsPerStep"] =
        benchmark::Counter(static_cast<double>(counter->contacts) / static_cast<double>(state.iterations()));
}

void BM_PhysicsStep_8DynamicBodies_300Triggers(benchmark::State& state) { RunPhysicsStep(state, false); }
void BM_PhysicsStep_8KinematicBodies_300Triggers(benchmark::State& state) { RunPhysicsStep(state, true); }

BENCHMARK(BM_PhysicsStep_8DynamicBodies_300Triggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_8KinematicBodies_300Triggers)->Unit(benchmark::kMicrosecond);

}  // namespace
