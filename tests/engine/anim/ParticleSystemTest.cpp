/*
 * Drives particle systems through whole engine frames, or through direct Emit and Simulate calls,
 * and checks the counts, clock, states and particle values that come out. The fixture holds one
 * engine and one scene; MakeSystem adds a quiet emitter to that scene, and Run advances the shared
 * engine in fixed steps. A test sets the emitter's fields, starts or emits, lets time pass and
 * then looks at the result. Emission counts come from a table, so another mix of rate, burst and
 * frame length needs only a new row.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // An emitter that does not start by itself and whose particles outlive the test.
    ParticleSystem& MakeSystem(const char* name = "fx") {
        GameObject& go = scene.CreateObject(name);
        go.SetActive(false);  // so that it does not wake before playOnAwake is off
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.startLifetime = 100.0f;
        // The system wakes here with playOnAwake already false, so it stays stopped until the test
        // calls Play or Emit.
        go.SetActive(true);
        return ps;
    }
    // Steps the engine until the summed time reaches `seconds`. Repeated float addition can land
    // just short of the target, so the bound is lowered by 1e-4 to avoid one frame too many:
    // Run(1.0f) makes ten steps of 0.1.
    void Run(float seconds, float dt = 0.1f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) engine.Step(dt);
    }

    Engine engine;
    // Initialised from `engine`, so it must stay declared after it.
    Scene& scene = engine.scenes().CreateScene("test");
};

TEST_F(ParticleSystemTest, PlayStopAndIsPlaying) {
    ParticleSystem& ps = MakeSystem();
    ps.startLifetime = 0.5f;
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());

    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.isEmitting());
    Run(1.0f);
    EXPECT_GT(ps.particleCount(), 0);

    // Stop ends emission; the particles finish their lives.
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    // 0.6 s is longer than the 0.5 s lifetime, so even a particle born in the last frame before
    // Stop is gone.
    Run(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());

    ps.Play();
    // Shorter than the 0.5 s lifetime: without the clear, these particles would still be alive at
    // the checks.
    Run(0.3f);
    ps.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, PauseFreezesUntilPlay) {
    ParticleSystem& ps = MakeSystem();
    ps.Play();
    Run(0.5f);
    const int count = ps.particleCount();
    const float t = ps.time();
    ps.Pause();
    EXPECT_FALSE(ps.isPlaying());
    Run(0.5f);
    EXPECT_EQ(ps.particleCount(), count);
    EXPECT_FLOAT_EQ(ps.time(), t);
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    Run(0.5f);
    // Nothing dies within the 100 s lifetime, so a higher count shows that emission resumed.
    EXPECT_GT(ps.particleCount(), count);
}

// One row of the table: particles per second, burst size, simulated time, frame length and the
// count expected at the end.
struct EmissionCase {
    float rate;
    int burst;
    float seconds;
    float dt;
    int expected;
};

class ParticleEmission : public ParticleSystemTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(ParticleEmission, CountGrowsWithRateAndBurst) {
    const EmissionCase c = GetParam();
    ParticleSystem& ps = MakeSystem();
    ps.rateOverTime = c.rate;
    ps.burstCount = c.burst;
    // Longer than the longest case (2 s), so no second cycle starts and the burst fires once.
    ps.duration = 100.0f;
    ps.Play();
    Run(c.seconds, c.dt);
    EXPECT_EQ(ps.particleCount(), c.expected);
}

// The expected count is rate × seconds + burst, as in 10 × 1 + 5 = 15. The last row yields 2.5 ×
// 0.25 = 0.625 of a particle per frame, so reaching 5 after eight frames needs the fraction
// carried from frame to frame.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleEmission,
                         ::testing::Values(EmissionCase{10.0f, 0, 1.0f, 0.1f, 10},
                                           EmissionCase{10.0f, 5, 1.0f, 1.0f / 60.0f, 15},
                                           EmissionCase{0.0f, 7, 2.0f, 0.1f, 7},
                                           EmissionCase{30.0f, 0, 0.5f, 1.0f / 30.0f, 15},
                                           EmissionCase{2.5f, 0, 2.0f, 0.25f, 5}));

TEST_F(ParticleSystemTest, CapacityCapsTheCount) {
    ParticleSystem& ps = MakeSystem();
    ps.maxParticles = 12;
    ps.rateOverTime = 100.0f;
    ps.Play();
    Run(1.0f);
    // The rate asks for about 100 particles in this second and none die, so the limit alone holds
    // the count at 12.
    EXPECT_EQ(ps.particleCount(), 12);
}

TEST_F(ParticleSystemTest, NonLoopingCycleEndsThenStopsWhenParticlesDie) {
    ParticleSystem& ps = MakeSystem();
    ps.loop = false;
    ps.duration = 1.0f;
    ps.rateOverTime = 10.0f;
    ps.startLifetime = 0.5f;
    ps.Play();
    Run(1.0f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());  // particles still alive
    // Outlasts the 0.5 s lifetime of the last particles. With no further cycle, the system then
    // stops by itself, without a call to Stop.
    Run(0.6f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsTheBurstEachCycle) {
    ParticleSystem& ps = MakeSystem();
    ps.duration = 0.5f;
    ps.rateOverTime = 0.0f;
    ps.burstCount = 3;
    ps.Play();
    Run(1.2f);  // cycles start at 0, 0.5 and 1.0
    // Three bursts of 3; the zero rate adds nothing and the 100 s lifetime removes nothing.
    EXPECT_EQ(ps.particleCount(), 9);
}

TEST_F(ParticleSystemTest, StartValuesAndMotion) {
    ParticleSystem& ps = MakeSystem();
    ps.startColor = Color(1, 0, 0, 1);
    ps.startSize = 0.3f;
    ps.startSpeed = 2.0f;
    // No spread in direction or starting point, so the motion can be checked exactly: 0.5 s at
    // speed 2 is 1 unit.
    ps.shapeAngle = 0.0f;
    ps.shapeRadius = 0.0f;
    ps.Emit(1);
    ASSERT_EQ(ps.particleCount(), 1);
    ps.Simulate(0.5f);
    const Particle& p = ps.particles()[0];
    EXPECT_EQ(p.color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(p.size, 0.3f);
    EXPECT_NEAR(p.position.z, 1.0f, 1e-5f);  // local +z at 2 units/s
    EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);

    // Changing the start colour affects only particles emitted afterwards.
    ps.startColor = Color(0, 0, 1, 1);
    ps.Emit(1);
    EXPECT_EQ(ps.particles()[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(ps.particles()[1].color, Color(0, 0, 1, 1));
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    ParticleSystem& ps = MakeSystem();
    ps.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.startSpeed = 0.0f;
    ps.shapeRadius = 0.0f;
    ps.transform().SetPosition(Vec3(5, 0, 0));
    ps.Emit(1);
    // The emitter moves after the emission. With speed 0, a particle still at x = 5 shows that it
    // did not follow.
    ps.transform().SetPosition(Vec3(-5, 0, 0));
    ps.Simulate(0.1f);
    EXPECT_NEAR(ps.particles()[0].position.x, 5.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnActivationAndDeactivationClears) {
    // Built by hand because MakeSystem turns playOnAwake off, and this test relies on its default.
    GameObject& go = scene.CreateObject("aura");
    go.SetActive(false);
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    EXPECT_FALSE(ps.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    Run(0.5f);
    EXPECT_GT(ps.particleCount(), 0);
    go.SetActive(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    ParticleSystem& a = MakeSystem("a");
    ParticleSystem& b = MakeSystem("b");
    // Set before either system emits, so both draw the same sequence and the velocities match
    // exactly.
    a.randomSeed = b.randomSeed = 42;
    a.Emit(5);
    b.Emit(5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
}

}  // namespace
