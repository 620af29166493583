/*
 * Checks how a surface gets its navigation mesh, when it replaces or loses it, and how closely the
 * mesh follows the geometry. Tests first build the level, then run one frame for the bake, and
 * after that put their questions to the world through SamplePosition and CalculatePath. Baked text
 * is compared with a fresh bake by way of copies of the level, changed before their first frame.
 * The remaining tests cover rebuilding, an empty surface, slopes, headroom and removal.
 */
#include "tests/engine/nav/NavFixture.h"
#include "tests/support/TestSupport.h"

namespace nav_test {
namespace {

using NavSurfaceTest = NavTest;

TEST_F(NavSurfaceTest, BakesWhenTheLevelStarts) {
    MakeLevel();
    auto& surface = *level->GetComponent<NavSurface>();
    EXPECT_FALSE(surface.hasNavMesh());
    Frames(1);
    ASSERT_TRUE(surface.hasNavMesh()) << surface.lastError();
    EXPECT_GT(surface.polygonCount(), 0);
    EXPECT_TRUE(world().hasNavMesh());
    EXPECT_EQ(world().activeSurface(), &surface);

    Vec3 hit;
    ASSERT_TRUE(world().SamplePosition(Vec3(10, 0.5f, 10), 1.0f, hit));
    EXPECT_NEAR(hit.y, 0.0f, 0.2f);
    // Nothing walkable in or on the wall: the nearest point lies at least a radius outside it.
    ASSERT_TRUE(world().SamplePosition(Vec3(0, 0, 0), 3.0f, hit));
    // The wall's half depth of 1 m plus an agent radius of 0.5 m, less 0.15 m of slack for the
    // cell grid: the hit must be at least 1.35 m from the middle line.
    EXPECT_GE(std::fabs(hit.z), 1.0f + 0.5f - 0.15f);
    // The floor ends at 20 m, far outside the 2 m search reach.
    EXPECT_FALSE(world().SamplePosition(Vec3(100, 0, 100), 2.0f, hit));
}

// A mesh baked ahead is used only while it matches what the surface would bake; anything else
// (other geometry, other settings, a damaged text, or asking for a bake) bakes at start.
TEST_F(NavSurfaceTest, BakedMeshIsLoadedOnlyWhenItMatchesTheGeometry) {
    MakeLevel();
    std::string blob;
    // Baking to text works before the level has started, and the frame run below then gives the
    // polygon count of an ordinary bake to compare with.
    ASSERT_TRUE(level->GetComponent<NavSurface>()->BakeToBlob(blob)) << level->GetComponent<NavSurface>()->lastError();
    const int bakedPolygons = [&] {
        Frames(1);
        return level->GetComponent<NavSurface>()->polygonCount();
    }();
    enum class Change { None, WallMoved, OtherSettings, Damaged, NotAMesh, BakeAsked };
    struct Case {
        const char* what;
        Change change;
        bool loaded;
    };
    const Case cases[] = {
        {"same geometry", Change::None, true},       {"the wall moved", Change::WallMoved, false},
        {"other settings", Change::OtherSettings, false}, {"damaged text", Change::Damaged, false},
        {"not a mesh", Change::NotAMesh, false},       {"a bake asked for", Change::BakeAsked, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::LogCapture log;
        // A new copy has not started yet, so settings and baked text set on it before the next
        // Frames call decide what its start does.
        GameObject& copy = engine.Instantiate(*level);
        NavSurface& surface = *copy.GetComponent<NavSurface>();
        NavSurfaceSettings settings = surface.settings();
        std::string text = blob;
        switch (c.change) {
            case Change::None: break;
            case Change::WallMoved: copy.transform().Find("wall")->Translate(Vec3(0, 0, 3)); break;
            case Change::OtherSettings: settings.agentRadius = 0.8f; break;
            // Cuts the text off just past the middle, so it begins like a real mesh but is
            // incomplete.
            case Change::Damaged: text.resize(text.size() / 2 + 1); break;
            case Change::NotAMesh: text = "hello"; break;
            // The text still matches here; the setting alone forces a fresh bake.
            case Change::BakeAsked: settings.bakeAtStart = true; break;
        }
        surface.SetSettings(settings);
        surface.SetBakedMesh(text);
        Frames(1);
        // Whatever happens to the text, the surface ends up with a mesh.
        EXPECT_TRUE(surface.hasNavMesh());
        EXPECT_EQ(surface.loadedBakedMesh(), c.loaded);
        if (c.loaded) {
            EXPECT_EQ(surface.polygonCount(), bakedPolygons);
        }
        // A warning is due just when the text was offered and turned down. WallMoved gives true,
        // while None and BakeAsked give false, as a bake that was asked for is no surprise.
        EXPECT_EQ(log.Count(LogLevel::Warning) > 0, !c.loaded && c.change != Change::BakeAsked);
        engine.Destroy(copy);
        // Lets the destroyed copy go before the next case adds its own.
        Frames(1);
    }
}

TEST_F(NavSurfaceTest, PathGoesAroundTheObstacle) {
    MakeLevel();
    Frames(1);
    std::vector<Vec3> corners;
    ASSERT_TRUE(world().CalculatePath(Vec3(0, 0, -10), Vec3(0, 0, 10), corners));
    // A straight path has two corners, its start and its end, so a third means the path bends.
    ASSERT_GE(corners.size(), 3u);
    for (const Vec3& c : corners) {
        const bool insideWall = std::fabs(c.x) < 5.0f && std::fabs(c.z) < 1.0f;
        EXPECT_FALSE(insideWall) << c.x << "," << c.z;
    }
}

TEST_F(NavSurfaceTest, RebuildsOnRequest) {
    MakeLevel();
    Frames(1);
    std::vector<Vec3> corners;
    ASSERT_TRUE(world().CalculatePath(Vec3(0, 0, -10), Vec3(0, 0, 10), corners));
    EXPECT_GT(corners.size(), 2u);
    // Switching the wall off does not touch the mesh by itself; the explicit build below picks it
    // up, without a frame in between.
    wall->SetActive(false);
    ASSERT_TRUE(level->GetComponent<NavSurface>()->BuildNavMesh());
    ASSERT_TRUE(world().CalculatePath(Vec3(0, 0, -10), Vec3(0, 0, 10), corners));
    EXPECT_EQ(corners.size(), 2u);
    // The bake at start counts as the first build, the requested one as the second.
    EXPECT_EQ(level->GetComponent<NavSurface>()->buildCount(), 2u);
}

TEST_F(NavSurfaceTest, NothingToWalkOnKeepsNoMeshAndSaysWhy) {
    testing_support::LogCapture log;
    GameObject& empty = scene.CreateObject("empty");
    // The object has neither geometry of its own nor children, so the bake finds no input.
    auto& surface = empty.AddComponent<NavSurface>();
    Frames(1);
    EXPECT_FALSE(surface.hasNavMesh());
    EXPECT_FALSE(surface.lastError().empty());
    EXPECT_TRUE(log.ContainsText("navigation mesh not built"));
    EXPECT_FALSE(world().hasNavMesh());
}

TEST_F(NavSurfaceTest, MeshLiesOnTheGeometry) {
    MakeLevel(false);
    // A 20° ramp rising along +z through the floor at (10, 0, 5), and a raised deck.
    GameObject& ramp = scene.CreateObject("ramp", &level->transform());
    ramp.transform().SetPosition(Vec3(10, 0, 5));
    // The negative angle lifts the +z end. With 5 m on either side of the centre, the ends lie
    // about 1.7 m above and below the floor.
    ramp.transform().SetEulerAngles(Vec3(-20, 0, 0));
    NavGeometrySettings plank;
    plank.size = Vec3(6, 0.1f, 10);
    ramp.AddComponent<NavGeometry>(plank);
    GameObject& deck = scene.CreateObject("deck", &level->transform());
    // A slab 1 m high centred at 0.5 has its top at y = 1.
    deck.transform().SetPosition(Vec3(-10, 0.5f, -10));
    NavGeometrySettings slab;
    slab.size = Vec3(8, 1.0f, 8);
    deck.AddComponent<NavGeometry>(slab);
    Frames(1);
    Vec3 hit;
    // Floors at whole multiples of the cell height are met exactly, the rest within a cell.
    ASSERT_TRUE(world().SamplePosition(Vec3(5, 0.3f, -5), 1.0f, hit));
    EXPECT_NEAR(hit.y, 0.0f, 0.01f);
    ASSERT_TRUE(world().SamplePosition(Vec3(-10, 1.3f, -10), 1.0f, hit));
    EXPECT_NEAR(hit.y, 1.0f, 0.01f);
    for (float along : {2.0f, 3.0f, 4.0f}) {  // the upper half, clear of the floor
        // 0.05 is half the plank's thickness, so p lies on its top face. At 2 m along, that is a
        // height of about 0.73 m.
        const Vec3 p = ramp.transform().TransformPoint(Vec3(0, 0.05f, along));
        ASSERT_TRUE(world().SamplePosition(p + Vec3(0, 0.3f, 0), 1.0f, hit)) << along;
        // The bounds are uneven: the mesh may float up to 0.15 m above the plank but hardly sink
        // into it.
        EXPECT_GT(hit.y, p.y - 0.03f) << along;
        EXPECT_LT(hit.y, p.y + 0.15f) << along;
    }
}

TEST_F(NavSurfaceTest, SteepAndHighGeometryIsNotWalkable) {
    MakeLevel(false);
    // A ramp too steep to climb and a roof too low to stand under.
    GameObject& ramp = scene.CreateObject("ramp", &level->transform());
    ramp.transform().SetPosition(Vec3(10, 2, 10));
    ramp.transform().SetEulerAngles(Vec3(60, 0, 0));
    NavGeometrySettings plank;
    plank.size = Vec3(4, 0.2f, 8);
    ramp.AddComponent<NavGeometry>(plank);
    GameObject& roof = scene.CreateObject("roof", &level->transform());
    // The slab spans y = 0.9 to 1.1, leaving 0.9 m of headroom over the floor.
    roof.transform().SetPosition(Vec3(-10, 1.0f, -10));
    NavGeometrySettings slab;
    slab.size = Vec3(6, 0.2f, 6);
    roof.AddComponent<NavGeometry>(slab);
    Frames(1);
    Vec3 hit;
    // Under the low roof the floor is gone (and the roof top is walkable instead).
    EXPECT_FALSE(world().SamplePosition(Vec3(-10, 0.0f, -10), 0.5f, hit));
    EXPECT_TRUE(world().SamplePosition(Vec3(-10, 1.1f, -10), 0.5f, hit));
    // On the steep ramp's middle nothing stands.
    EXPECT_FALSE(world().SamplePosition(Vec3(10, 2, 10), 0.4f, hit));
}

TEST_F(NavSurfaceTest, RemovedSurfaceTakesItsMeshAway) {
    MakeLevel();
    // The agent is not a child of the level, so it outlives it and has to notice that the mesh is
    // gone.
    NavAgent& agent = MakeAgent("agent", Vec3(0, 0, -10));
    Frames(1);
    ASSERT_TRUE(agent.isOnNavMesh());
    Engine::Get().Destroy(*level);
    Frames(1);
    EXPECT_FALSE(world().hasNavMesh());
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(Vec3(0, 0, 10)));
}

}  // namespace
}  // namespace nav_test
