// Navigation: crowd updates with a few and with many agents, and baking a whole track.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"

namespace {

using namespace engine;

GameObject& AddBox(Scene& scene, Transform& parent, const Vec3& at, const Vec3& size, bool walkable) {
    GameObject& go = scene.CreateObject("box", &parent);
    go.transform().SetPosition(at);
    NavGeometrySettings s;
    s.size = size;
    s.walkable = walkable;
    go.AddComponent<NavGeometry>(s);
    return go;
}

// A racing track of `stages` stages, each a 40 x 60 m field with scattered blocks, ending in
// four parallel lanes (bridges) over a gap, walls between the lanes.
GameObject& MakeTrack(Scene& scene, int stages) {
    GameObject& track = scene.CreateObject("track");
    track.AddComponent<NavSurface>();
    Transform& root = track.transform();
    for (int s = 0; s < stages; ++s) {
        const float z0 = s * 60.0f;
        AddBox(scene, root, Vec3(0, -0.5f, z0 + 22.5f), Vec3(40, 1, 45), true);
        for (int b = 0; b < 6; ++b)
            AddBox(scene, root, Vec3(-15.0f + b * 6.0f, 0.75f, z0 + 10.0f + (b % 3) * 10.0f), Vec3(2, 1.5f, 2), false);
        for (int lane = 0; lane < 4; ++lane) {
            const float x = -13.5f + lane * 9.0f;
            AddBox(scene, root, Vec3(x, -0.5f, z0 + 52.5f), Vec3(5, 1, 15), true);
            AddBox(scene, root, Vec3(x + 4.5f, 1.0f, z0 + 52.5f), Vec3(1, 2, 15), false);
        }
    }
    return track;
}

void BM_NavMeshBuild_Track5Stages(benchmark::State& state) {
    Log::SetEnabled(false);
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("bench");
    GameObject& track = MakeTrack(scene, 5);
    NavSurface& surface = *track.GetComponent<NavSurface>();
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) benchmark::DoNotOptimize(surface.BuildNavMesh());
    state.counters["polygons"] = surface.polygonCount();
}
BENCHMARK(BM_NavMeshBuild_Track5Stages)->Unit(benchmark::kMillisecond);

// Agents on a track of `stages` stages (the second argument), each agent kept on its own stage
// and sent to a fresh random spot there when it arrives. One stage packs more agents closer
// together as the count grows (each sees more neighbours, up to the crowd's limit); a stage per
// eight agents keeps the crowding the same and shows the growth in the count alone.
void BM_CrowdUpdate(benchmark::State& state) {
    Log::SetEnabled(false);
    Random::Seed(7);
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("bench");
    const int count = static_cast<int>(state.range(0));
    const int stages = static_cast<int>(state.range(1));
    MakeTrack(scene, stages);
    std::vector<NavAgent*> agents;
    auto stageStart = [&](int agent) { return static_cast<float>(agent % stages) * 60.0f; };
    for (int i = 0; i < count; ++i) {
        GameObject& go = scene.CreateObject("agent");
        go.transform().SetPosition(Vec3(Random::Float(-18, 18), 0, stageStart(i) + Random::Float(2, 40)));
        agents.push_back(&go.AddComponent<NavAgent>());
    }
    engine.Step(1.0f / 60.0f);
    NavWorld& world = engine.System<NavWorld>();
    auto retarget = [&](int i) {
        agents[i]->SetDestination(Vec3(Random::Float(-18, 18), 0, stageStart(i) + Random::Float(2, 44)));
    };
    for (int i = 0; i < count; ++i) retarget(i);
    Time::deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            if (!agents[i]->hasPath() && !agents[i]->pathPending()) retarget(i);
        world.AfterUpdate();
    }
    state.SetItemsProcessed(state.iterations() * count);

    // Avoidance quality, untimed, over ten more seconds: the share of agents touching another
    // (centres closer than their widths and a hand), and the trips finished per agent-minute.
    constexpr int kQualityFrames = 600;
    long touching = 0, trips = 0;
    for (int frame = 0; frame < kQualityFrames; ++frame) {
        for (int i = 0; i < count; ++i)
            if (!agents[i]->hasPath() && !agents[i]->pathPending()) {
                retarget(i);
                ++trips;
            }
        world.AfterUpdate();
        for (const NavAgent* a : agents) {
            const Vec3 p = a->transform().position();
            const float limit = 2.0f * a->settings().radius + 0.1f;
            for (const NavAgent* b : agents) {
                const Vec3 d = b->transform().position() - p;
                if (b != a && d.x * d.x + d.z * d.z < limit * limit) {
                    ++touching;
                    break;
                }
            }
        }
    }
    const double agentFrames = static_cast<double>(kQualityFrames) * count;
    state.counters["touchingShare"] = static_cast<double>(touching) / agentFrames;
    state.counters["tripsPerAgentMinute"] = static_cast<double>(trips) / agentFrames * 3600.0;
}
BENCHMARK(BM_CrowdUpdate)
    ->ArgNames({"agents", "stages"})
    ->Args({8, 1})
    ->Args({25, 1})
    ->Args({100, 1})
    ->Args({24, 3})
    ->Args({96, 12})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
