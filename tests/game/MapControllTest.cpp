// Map segments: the icon grid, the groups per offered form, showing icons again and the pool.
#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/MapControll.h"
#include "hero/EachIconControll.h"
#include "hero/IconControll.h"
#include "tests/game/SpineFixture.h"

namespace {

// Builds map segments by hand in a scene of their own and checks how icons are laid out, shown in
// groups and given back to the pool. Segment fills in a MapControll without starting it; a test
// then calls Init, or Instantiate_List_Icon alone when only the grid matters. After Init each icon
// is either in a group's list or in the hidden pool, and returning or showing an icon moves it
// between the two. A group holds at most the segment's icons divided by its number of groups, and
// most expected sizes follow from that cap.
class MapControllTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        StartGame();
        // A separate scene keeps these segments away from those of the level that StartGame
        // loaded. It must come after the start, when the engine is running.
        scene = &engine->scenes().CreateScene("segments");
    }

    MapControll& Segment(int icons, int perRow, int groups, std::vector<int> kinds) {
        engine::GameObject& ground = scene->CreateObject("Map");
        MapControll& map = ground.AddComponent<MapControll>();
        map.DataGame = catalogues.dataGame;
        map.Parent_Instan_Icon = &scene->CreateObject("Icons", &ground.transform()).transform();
        map.Ground_Mesh = &ground.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Plane);
        map.Number_Icon_In_Gruond = icons;
        map.number_Icon_In_a_Row = perRow;
        map.numberTrap = groups;
        map.idTrap_InMap = std::move(kinds);
        // The two spacings differ so that mixing up columns and rows would fail the position
        // checks.
        map.Space_Instan_X = 2.0f;
        map.Space_Instan_Z = 3.0f;
        return map;
    }

    // Counts only icons held by a group; those in the pool are left out.
    static int Shown(const MapControll& map) {
        int n = 0;
        for (const auto& group : map.List_inMap_Icon) n += static_cast<int>(group.size());
        return n;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(MapControllTest, GridOffsetsCentreTheOccupiedRows) {
    struct Case {
        int n;
        // Seven icons, three to a row, occupy rows 0 to 2, a span of two steps and half of that is
        // 1. Six occupy two rows, so half the span is 0.5.
        float offZ;  // half the span of the occupied rows, in Space_Instan_Z
    } cases[] = {{7, 1.0f}, {6, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // The segment asks for no icons itself, so what is in the list afterwards comes from the
        // direct call below.
        MapControll& map = Segment(0, 3, 0, {});
        map.Instantiate_List_Icon(c.n, 3);
        ASSERT_EQ(static_cast<int>(map.IconControlls.size()), c.n);
        for (int i = 0; i < c.n; ++i) {
            const engine::Vec3 at = map.IconControlls[static_cast<std::size_t>(i)]->transform().localPosition();
            // The three columns lie at -2, 0 and 2, whether or not the last row is full.
            EXPECT_FLOAT_EQ(at.x, 2.0f * static_cast<float>(i % 3) - 2.0f);
            EXPECT_FLOAT_EQ(at.y, 0.0f);
            // With seven icons the last one is alone in row 2, at 6 - 3 = 3.
            EXPECT_FLOAT_EQ(at.z, 3.0f * static_cast<float>(i / 3) - 3.0f * c.offZ);
            EXPECT_EQ(map.IconControlls[static_cast<std::size_t>(i)]->transform().parent(), map.Parent_Instan_Icon.Get());
        }
    }
}

TEST_F(MapControllTest, NothingIsBuiltForNoIcons) {
    MapControll& map = Segment(0, 3, 0, {});
    map.Instantiate_List_Icon(0, 3);
    // A negative count is treated like zero and leaves the list empty.
    map.Instantiate_List_Icon(-2, 3);
    EXPECT_TRUE(map.IconControlls.empty());
}

TEST_F(MapControllTest, InitShowsTheCapOfEachGroupInAFormThatPassesItsObstacle) {
    MapControll& map = Segment(12, 4, 2, {0, 3});
    map.Init();
    ASSERT_EQ(map.List_Id_Icon_inMap.size(), 2u);
    // Init draws one form for each group from those that pass its obstacle, so the test accepts
    // any member of the set for kinds 0 and 3.
    const std::vector<int> water{1, 8, 5}, highWall{11, 2, 3};
    EXPECT_NE(std::find(water.begin(), water.end(), map.List_Id_Icon_inMap[0]), water.end());
    EXPECT_NE(std::find(highWall.begin(), highWall.end(), map.List_Id_Icon_inMap[1]), highWall.end());
    for (std::size_t g = 0; g < 2; ++g) {
        // The cap is 12 icons / 2 groups = 6.
        ASSERT_EQ(map.List_inMap_Icon[g].size(), 6u);
        for (const auto& icon : map.List_inMap_Icon[g]) {
            EXPECT_EQ(static_cast<int>(icon->typeIcon), map.List_Id_Icon_inMap[g]);
            // Only the child of that form is shown.
            for (int k = 1; k <= 12; ++k)
                EXPECT_EQ(icon->List_Icon[static_cast<std::size_t>(k - 1)]->gameObject().activeSelf(),
                          k == map.List_Id_Icon_inMap[g]);
        }
    }
    // Two full groups of 6 use all 12 icons, so none is left over.
    EXPECT_TRUE(map.List_Hide_Icon().empty());
    // The ground got its own tint: saturation 0.25, value 0.87.
    const engine::Color tint = map.Ground_Mesh->material().color();
    float h = 0, s = 0, v = 0;
    engine::RGBToHSV(tint, h, s, v);
    EXPECT_NEAR(s, 0.25f, 1e-4f);
    EXPECT_NEAR(v, 0.87f, 1e-4f);
    EXPECT_FLOAT_EQ(tint.a, 1.0f);
}

TEST_F(MapControllTest, NoGroupsShowNothing) {
    MapControll& map = Segment(6, 3, 0, {});
    map.Init();
    EXPECT_EQ(Shown(map), 0);
    // With no group to join, all the icons stay in the pool, and neither of the calls below that
    // show icons may take one out.
    EXPECT_EQ(map.List_Hide_Icon().size(), 6u);
    map.Sqawn_Icon(3, 1);
    map.Big_Sqawn_When_New_Lv(0, 1);
    EXPECT_EQ(Shown(map), 0);
    EXPECT_EQ(map.List_Hide_Icon().size(), 6u);
}

TEST_F(MapControllTest, AGroupAtItsCapStopsAtTheFirstAttempt) {
    MapControll& map = Segment(6, 3, 1, {2});
    map.Init();
    const int form = map.List_Id_Icon_inMap[0];
    ASSERT_EQ(map.List_inMap_Icon[0].size(), 6u);
    // The single group already has its cap of 6 / 1 icons, so asking for two more changes nothing.
    map.Sqawn_Icon(2, form);
    EXPECT_EQ(map.List_inMap_Icon[0].size(), 6u);
}

TEST_F(MapControllTest, PoolOfFiveAndARequestOfTen) {
    // 20 slots, one group: a cap of 20, far above what the pool holds.
    MapControll& map = Segment(20, 5, 1, {1});
    map.Init();
    const int form = map.List_Id_Icon_inMap[0];
    // Give back icons until the pool holds five.
    while (map.List_Hide_Icon().size() < 5u) map.Return_ListHide_Icon(*map.List_inMap_Icon[0].back().Get());
    // Returning an icon also takes it out of its group, so the loop above leaves 20 - 5 = 15.
    ASSERT_EQ(map.List_inMap_Icon[0].size(), 15u);
    map.Sqawn_Icon(10, form);
    // Attempts stop when the attempt number reaches the shrinking pool: 5, 4, 3 → three shown.
    EXPECT_EQ(map.List_inMap_Icon[0].size(), 18u);
    EXPECT_EQ(map.List_Hide_Icon().size(), 2u);
}

TEST_F(MapControllTest, AFormNotOfferedHereShowsNothing) {
    MapControll& map = Segment(6, 3, 1, {0});
    map.Init();
    // This leaves one icon in the pool and one free place under the cap, so the form is the only
    // reason for the next request to show nothing.
    map.Return_ListHide_Icon(*map.List_inMap_Icon[0].front().Get());
    map.Sqawn_Icon(1, 6);  // Hulk passes walls, not water
    EXPECT_EQ(map.List_inMap_Icon[0].size(), 5u);
    EXPECT_EQ(map.List_Hide_Icon().size(), 1u);
}

TEST_F(MapControllTest, TwoGroupsOfTheSameFormAlwaysFillTheFirst) {
    MapControll& map = Segment(8, 4, 2, {0, 0});
    // The fixed seed makes the draws below repeatable.
    engine::Random::Seed(3);
    // Forms are drawn anew on each Init, so it is repeated until both groups happen to get the
    // same one. The assertion after the loop stops the test if that never happened.
    for (int attempt = 0; attempt < 50; ++attempt) {
        map.Init();
        if (map.List_Id_Icon_inMap[0] == map.List_Id_Icon_inMap[1]) break;
    }
    ASSERT_EQ(map.List_Id_Icon_inMap[0], map.List_Id_Icon_inMap[1]);
    // Only the second group gets a free place, under a cap of 8 / 2 = 4. The request is matched to
    // the first group with that form, which is full, so the icon stays in the pool.
    map.Return_ListHide_Icon(*map.List_inMap_Icon[1].back().Get());
    map.Sqawn_Icon(1, map.List_Id_Icon_inMap[0]);
    EXPECT_EQ(map.List_inMap_Icon[0].size(), 4u);
    EXPECT_EQ(map.List_inMap_Icon[1].size(), 3u);
    EXPECT_EQ(map.List_Hide_Icon().size(), 1u);
}

TEST_F(MapControllTest, ReturningAnIconInNoGroupOnlyAddsItToThePool) {
    MapControll& map = Segment(6, 3, 1, {0});
    map.Init();
    // The reference is to the icon itself and not to its list entry, so it can still be used after
    // the group drops it.
    IconControll& stray = *map.List_inMap_Icon[0].back().Get();
    map.Return_ListHide_Icon(stray);
    ASSERT_EQ(map.List_inMap_Icon[0].size(), 5u);
    // No group holds the icon any more, so no list shrinks, but the pool counts it a second time.
    map.Return_ListHide_Icon(stray);
    EXPECT_EQ(map.List_inMap_Icon[0].size(), 5u);
    EXPECT_EQ(map.List_Hide_Icon().size(), 2u);
}

TEST_F(MapControllTest, SpentIconsReappearUpToTheCap) {
    MapControll& map = Segment(6, 3, 2, {0, 2});
    map.Init();
    const int form = map.List_Id_Icon_inMap[1];
    // The cap is 6 / 2 = 3, so three returns empty the second group and put three icons in the
    // pool.
    for (int i = 0; i < 3; ++i) map.Return_ListHide_Icon(*map.List_inMap_Icon[1].back().Get());
    map.Big_Sqawn_When_New_Lv(1, form);  // cap 3 − 1 = 2 more
    EXPECT_EQ(map.List_inMap_Icon[1].size(), 2u);
    // One place is free and one icon is left in the pool, so a request for five adds just one.
    map.Sqawn_Icon(5, form);
    EXPECT_EQ(map.List_inMap_Icon[1].size(), 3u);
}

TEST_F(MapControllTest, TakingAnIconHidesItsChild) {
    MapControll& map = Segment(3, 3, 1, {0});
    map.Init();
    IconControll& icon = *map.List_inMap_Icon[0].front().Get();
    // Form ids start at 1 and List_Icon at 0, hence the minus one.
    EachIconControll& child = *icon.List_Icon[static_cast<std::size_t>(map.List_Id_Icon_inMap[0] - 1)].Get();
    // Taking the child also resets the form of the icon that owns it, so both are checked.
    child.WhenCorrectImpact();
    EXPECT_EQ(icon.typeIcon, TypeHuman::Human);
    EXPECT_FALSE(child.gameObject().activeSelf());
}

}  // namespace
