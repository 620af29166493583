/*
 * Moves NavAgents through an engine stepped by hand and checks where they end up, how fast they go
 * and what they report about their path. A walk starts with one frame to get the agent onto the
 * mesh, then a destination, then either a fixed number of frames or RunUntil with a cap. Arrival
 * is read as neither hasPath nor pathPending, so both have to be false. The parameterised suites
 * repeat one scenario with different settings. The determinism test at the end builds its own
 * engines and compares final positions bit by bit.
 */
#include <cstring>

#include "tests/engine/nav/NavFixture.h"
#include "tests/support/TestSupport.h"

namespace nav_test {
namespace {

using NavAgentTest = NavTest;

// The wall is a box around the origin, 10 m along x and 2 m along z; height is ignored. The margin
// widens it on each side, so 0.3 means |x| < 5.3 and |z| < 1.3.
bool InsideWall(const Vec3& p, float margin) { return std::fabs(p.x) < 5.0f + margin && std::fabs(p.z) < 1.0f + margin; }

TEST_F(NavAgentTest, ReachesItsDestinationAroundTheObstacle) {
    MakeLevel();
    NavAgent& agent = MakeAgent("agent", Vec3(0, 0, -10));
    Frames(1);
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, 10)));
    EXPECT_TRUE(agent.pathPending());
    bool entered = false;
    float closest = 1e9f;
    const int used = RunUntil(60 * 20, [&] {
        const Vec3 p = agent.transform().position();
        // Its centre keeps clear of the wall by nearly its radius.
        entered = entered || InsideWall(p, 0.5f - 0.2f);
        closest = std::min(closest, Flat(p, Vec3(0, 0, 10)));
        return !agent.hasPath() && !agent.pathPending();
    });
    // Reaching the cap of 1200 frames, 20 seconds, would mean the agent never arrived.
    EXPECT_LT(used, 60 * 20);
    EXPECT_FALSE(entered);
    EXPECT_LT(Flat(agent.transform().position(), Vec3(0, 0, 10)), 0.2f);
    EXPECT_LT(agent.remainingDistance(), 0.2f);
    // The detour is longer than the 20 m straight line: at 3.5 m/s, more than 20/3.5 s.
    EXPECT_GT(used, static_cast<int>(20.0f / 3.5f * 60.0f));
    // Settles: no drifting once there.
    Frames(60);
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);
}

TEST_F(NavAgentTest, PathStatesAndRemainingDistance) {
    MakeLevel(false);
    NavAgent& agent = MakeAgent("agent", Vec3(0, 0, -10));
    Frames(1);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, 10)));
    // A destination is only a request at first: the path is pending right after the call and must
    // be there two frames later.
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    Frames(2);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    const float before = agent.remainingDistance();
    EXPECT_NEAR(before, 20.0f, 0.5f);
    Frames(30);
    EXPECT_LT(agent.remainingDistance(), before - 1.0f);
    EXPECT_NEAR(agent.destination().z, 10.0f, 1e-3f);
}

TEST_F(NavAgentTest, TurnsTowardItsMovementAtItsAngularSpeed) {
    MakeLevel(false);
    NavAgentSettings s;
    s.angularSpeed = 90.0f;
    NavAgent& agent = MakeAgent("agent", Vec3(-5, 0, 0), s);
    Frames(1);
    ASSERT_TRUE(agent.SetDestination(Vec3(10, 0, 0)));  // due +x: yaw 90
    Frames(3);
    const float early = agent.transform().eulerAngles().y;
    EXPECT_GT(early, 0.5f);
    // At 90 degrees a second, three frames allow 4.5 degrees at most, so an agent that snaps to
    // its heading fails here.
    EXPECT_LE(early, 90.0f * 3.0f * kFrame + 0.01f);
    // Another 1.5 seconds is more than the one second a quarter turn takes, while the 15 m walk is
    // still under way.
    Frames(90);
    EXPECT_NEAR(agent.transform().eulerAngles().y, 90.0f, 1.0f);
}

struct CrossingCase {
    const char* name;
    bool avoidance;
    float minDistanceAbove;  // -1: no lower bound
    float minDistanceBelow;  // -1: no upper bound
};

class CrossingTest : public NavTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(CrossingTest, AgentsWalkingAtEachOther) {
    const CrossingCase& c = GetParam();
    MakeLevel(false);
    NavAgentSettings s;
    s.obstacleAvoidance = c.avoidance;
    NavAgent& a = MakeAgent("a", Vec3(-8, 0, 0), s);
    // The 5 cm offset in z keeps the two from meeting exactly head-on.
    NavAgent& b = MakeAgent("b", Vec3(8, 0, 0.05f), s);
    Frames(1);
    ASSERT_TRUE(a.SetDestination(Vec3(8, 0, 0)));
    ASSERT_TRUE(b.SetDestination(Vec3(-8, 0, 0)));
    float minDistance = 1e9f;
    RunUntil(60 * 15, [&] {
        // Sampled inside the stop condition, so the closest approach during the walk is caught and
        // not just the final distance.
        minDistance = std::min(minDistance, Flat(a.transform().position(), b.transform().position()));
        return !a.hasPath() && !b.hasPath() && !a.pathPending() && !b.pathPending();
    });
    // A negative bound switches its check off, so each case tests one side only: "on" must stay
    // above 0.8 and "off" must come below 0.3.
    if (c.minDistanceAbove >= 0.0f) {
        EXPECT_GT(minDistance, c.minDistanceAbove);
    }
    if (c.minDistanceBelow >= 0.0f) {
        EXPECT_LT(minDistance, c.minDistanceBelow);
    }
    EXPECT_LT(Flat(a.transform().position(), Vec3(8, 0, 0)), 0.3f);
    EXPECT_LT(Flat(b.transform().position(), Vec3(-8, 0, 0)), 0.3f);
}

// Two radii of 0.5: with avoidance they keep well apart; without, they walk through.
INSTANTIATE_TEST_SUITE_P(Avoidance, CrossingTest,
                         ::testing::Values(CrossingCase{"on", true, 0.8f, -1.0f},
                                           CrossingCase{"off", false, -1.0f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two agents sent to goals close together: keeping their distance from each other must not hold
// them short of their goals for good.
TEST_F(NavAgentTest, NeighboursArriveAtGoalsCloseTogether) {
    MakeLevel(false);
    NavAgent& a = MakeAgent("a", Vec3(-6, 0, -6));
    NavAgent& b = MakeAgent("b", Vec3(6, 0, 6));
    Frames(1);
    // The goals are about 1.22 m apart and the two radii add up to 1 m, so both agents fit with
    // roughly 0.2 m between them.
    const Vec3 goalA(-0.6f, 0, 0), goalB(0.6f, 0, 0.2f);
    ASSERT_TRUE(a.SetDestination(goalA));
    ASSERT_TRUE(b.SetDestination(goalB));
    const int used =
        RunUntil(60 * 10, [&] { return !a.hasPath() && !b.hasPath() && !a.pathPending() && !b.pathPending(); });
    EXPECT_LT(used, 60 * 10) << "still walking";
    EXPECT_LT(Flat(a.transform().position(), goalA), 0.1f);
    EXPECT_LT(Flat(b.transform().position(), goalB), 0.1f);
}

TEST_F(NavAgentTest, WarpPlacesAtOnce) {
    MakeLevel();
    NavAgent& agent = MakeAgent("agent", Vec3(0, 0, -10));
    Frames(1);
    ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, 10)));
    Frames(10);
    // The target is 0.7 m above the floor, so the height check below shows that Warp drops the
    // agent onto the mesh.
    ASSERT_TRUE(agent.Warp(Vec3(12, 0.7f, 12)));
    // Placed on the floor straight away, path dropped, and it stays there.
    EXPECT_NEAR(agent.transform().position().x, 12.0f, 1e-3f);
    EXPECT_NEAR(agent.transform().position().z, 12.0f, 1e-3f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.2f);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    Frames(30);
    EXPECT_LT(Flat(agent.transform().position(), Vec3(12, 0, 12)), 0.05f);
    // Nowhere near the mesh: refused, nothing moves.
    EXPECT_FALSE(agent.Warp(Vec3(200, 0, 0)));
    EXPECT_NEAR(agent.transform().position().x, 12.0f, 0.05f);
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavAgentTest, TransformMovedByCodePlacesTheAgentThere) {
    MakeLevel(false);
    NavAgent& agent = MakeAgent("agent", Vec3(0, 0, -10));
    Frames(1);
    ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, 10)));
    Frames(30);
    // The agent has to accept a position set from outside and not pull the transform back to where
    // it was walking.
    agent.transform().SetPosition(Vec3(15, 0, 5));
    Frames(1);
    EXPECT_LT(Flat(agent.transform().position(), Vec3(15, 0, 5)), 0.2f);
    // The destination survives the move. The new path may be ready or still being worked out after
    // one frame, so either state will do.
    EXPECT_TRUE(agent.hasPath() || agent.pathPending());
    RunUntil(60 * 10, [&] { return !agent.hasPath() && !agent.pathPending(); });
    EXPECT_LT(Flat(agent.transform().position(), Vec3(0, 0, 10)), 0.2f);
}

TEST_F(NavAgentTest, NudgedEveryFrameItKeepsItsSpeed) {
    // As a physics body does when it writes its pose back after each step.
    MakeLevel(false);
    NavAgentSettings fast;
    fast.speed = 7.0f;
    fast.acceleration = 30.0f;
    NavAgent& agent = MakeAgent("agent", Vec3(0, 0, -15), fast);
    Frames(1);
    ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, 15)));
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // A tenth of a millimetre each frame must not count as a placement; if it restarted the
        // agent every time, the speed would never build up.
        agent.transform().SetPosition(agent.transform().position() + Vec3(0, 1e-4f, 0));
    }
    EXPECT_GT(glm::length(agent.velocity()), 6.5f);
    // Reaching 7 m/s at 30 m/s² takes 0.23 s and 0.8 m, and the rest of the second adds about 5.4
    // m. That ends near z = -8.8, so there is little room for lost speed.
    EXPECT_GT(agent.transform().position().z, -9.0f);
}

// Two ways for an agent to be off the mesh: started at (100, 0, 100), far from the level, or
// placed normally and then disabled.
struct IgnoreCase {
    const char* name;
    bool offMesh;  // otherwise disabled
};

class IgnoredDestinationTest : public NavTest, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(IgnoredDestinationTest, IgnoresSetDestinationWithOneWarning) {
    MakeLevel();
    const Vec3 start = GetParam().offMesh ? Vec3(100, 0, 100) : Vec3(0, 0, -10);
    NavAgent& agent = MakeAgent("agent", start);
    Frames(1);
    if (!GetParam().offMesh) agent.SetEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    // Capturing starts after the setup, so only the two calls below are counted; the second
    // refusal must stay silent.
    testing_support::LogCapture log;
    EXPECT_FALSE(agent.SetDestination(Vec3(0, 0, 10)));
    EXPECT_FALSE(agent.SetDestination(Vec3(0, 0, 10)));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(agent.hasPath());
    Frames(30);
    // Compared exactly: an agent without a place on the mesh must not write to its transform at
    // all.
    EXPECT_EQ(agent.transform().position(), start);
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Agents, IgnoredDestinationTest,
                         ::testing::Values(IgnoreCase{"offMesh", true}, IgnoreCase{"disabled", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavAgentTest, ReenabledAgentIsPlacedAndWalksAgain) {
    MakeLevel(false);
    NavAgent& agent = MakeAgent("agent", Vec3(0, 0, -10));
    Frames(1);
    agent.SetEnabled(false);
    agent.transform().SetPosition(Vec3(5, 1.0f, 5));  // moved while disabled (say, carried)
    agent.SetEnabled(true);
    // Checked before any frame runs, so enabling itself must put the agent on the mesh and bring
    // it down from y = 1.
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.2f);
    ASSERT_TRUE(agent.SetDestination(Vec3(5, 0, 12)));
    RunUntil(60 * 10, [&] { return !agent.hasPath() && !agent.pathPending(); });
    EXPECT_LT(Flat(agent.transform().position(), Vec3(5, 0, 12)), 0.2f);
}

TEST_F(NavAgentTest, StoppedAgentBrakesKeepsItsPathAndResumes) {
    MakeLevel(false);
    NavAgent& agent = MakeAgent("agent", Vec3(0, 0, -15));
    Frames(1);
    ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, 15)));
    Frames(60);
    ASSERT_GT(glm::length(agent.velocity()), 3.0f);
    // Stopping is a pause: the agent brakes and holds its place but keeps the path, so clearing
    // the flag later is enough to go on without a new destination.
    agent.SetStopped(true);
    Frames(60);
    EXPECT_LT(glm::length(agent.velocity()), 0.01f);
    EXPECT_TRUE(agent.hasPath());
    const Vec3 held = agent.transform().position();
    Frames(30);
    EXPECT_LT(Flat(agent.transform().position(), held), 1e-3f);
    agent.SetStopped(false);
    RunUntil(60 * 15, [&] { return !agent.hasPath() && !agent.pathPending(); });
    EXPECT_LT(Flat(agent.transform().position(), Vec3(0, 0, 15)), 0.2f);
}

TEST_F(NavAgentTest, SpeedAndStoppingDistanceApply) {
    MakeLevel(false);
    NavAgentSettings s;
    s.stoppingDistance = 2.0f;
    NavAgent& agent = MakeAgent("agent", Vec3(0, 0, -15), s);
    Frames(1);
    ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, 15)));
    // Two seconds at 3.5 m/s and two more at 6 m/s cover at most 19 m of the 28 m to the stopping
    // point, so both speeds are measured in full walk.
    Frames(120);
    EXPECT_NEAR(glm::length(agent.velocity()), 3.5f, 0.1f);
    agent.SetSpeed(6.0f);
    Frames(120);
    EXPECT_NEAR(glm::length(agent.velocity()), 6.0f, 0.1f);
    RunUntil(60 * 10, [&] { return !agent.hasPath() && !agent.pathPending(); });
    // The path may be gone while the agent is still slowing down, so it gets time to come to rest.
    Frames(120);
    // Brakes to a halt at the stopping distance.
    EXPECT_NEAR(Flat(agent.transform().position(), Vec3(0, 0, 15)), 2.0f, 0.1f);
    EXPECT_LT(glm::length(agent.velocity()), 0.01f);
}

// Sends twelve agents from a circle to the opposite side, so their ways cross around the pillar
// and avoidance has much to do, then returns a hash of where they stand after 600 frames. Each
// call has its own Engine, so no crowd carries over from one run to the next.
std::uint64_t RunCrowd() {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("crowd");
    GameObject& level = scene.CreateObject("level");
    level.AddComponent<NavSurface>();
    GameObject& floor = scene.CreateObject("floor", &level.transform());
    // The floor box is 1 m thick, so its centre at -0.5 puts the top at y = 0, where the agents
    // start.
    floor.transform().SetPosition(Vec3(0, -0.5f, 0));
    NavGeometrySettings box;
    box.size = Vec3(40, 1, 40);
    floor.AddComponent<NavGeometry>(box);
    GameObject& pillar = scene.CreateObject("pillar", &level.transform());
    NavGeometrySettings block;
    block.size = Vec3(3, 2, 3);
    block.walkable = false;
    pillar.AddComponent<NavGeometry>(block);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        GameObject& go = scene.CreateObject("a" + std::to_string(i));
        // Agent 3, for example, gets a quarter turn and stands at about (0, 0, 12), so its
        // destination is (0, 0, -12).
        const float angle = static_cast<float>(i) / 12.0f * 6.2831853f;
        go.transform().SetPosition(Vec3(std::cos(angle) * 12.0f, 0, std::sin(angle) * 12.0f));
        agents.push_back(&go.AddComponent<NavAgent>());
    }
    engine.Step(kFrame);
    for (NavAgent* a : agents) a->SetDestination(-a->transform().position());
    for (int i = 0; i < 600; ++i) engine.Step(kFrame);
    std::uint64_t h = 1469598103934665603ull;
    for (NavAgent* a : agents) {
        const Vec3 p = a->transform().position();
        for (float f : {p.x, p.y, p.z}) {
            std::uint32_t bits;
            // Hashes the raw bits of each float, so even a difference in the last digit shows. The
            // order of agents and axes is part of the result.
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
    }
    return h;
}

TEST(NavDeterminismTest, SameCrowdTwiceMovesIdentically) { EXPECT_EQ(RunCrowd(), RunCrowd()); }

}  // namespace
}  // namespace nav_test
