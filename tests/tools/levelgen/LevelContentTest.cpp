// Every level scene of the scene list, loaded through the game's content loading and checked for
// what makes it playable: its stages, lanes and markers, icons enough to cross, the bots' way
// to every lane on the walkable surface, the finale; and that difficulty grows level by level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/catalogues/DataGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "game/MapEndControll.h"
#include "obstacles/BossControll.h"
#include "obstacles/EachTrapControll.h"
#include "framework/AutoDestructor.h"
#include "obstacles/PieceWall.h"
#include "obstacles/PieceWallControll.h"
#include "obstacles/TrackKey.h"
#include "obstacles/TrapControll.h"
#include "obstacles/WallEndGame.h"
#include "tests/tools/levelgen/ShippedContent.h"

namespace {

using engine::Vec3;

// Index in the scene list. Scenes below it skip the checks made for normal levels, and count()
// minus this number is how many normal levels there are.
constexpr int kFirstNormalLevel = 4;
// "Key" is left out on purpose: keys must lie on the ground like items, but they are not counted
// as items in the difficulty curve.
const std::set<std::string> kItemTags = {"SpeedUp", "SpeedDown", "Sword", "Banana", "Pond", "Wind"};

// An axis-aligned box in world space; the edges count as inside.
struct Box3 {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    // A margin shrinks the box on all four sides. From 0 to 10 with a margin of 0.5, the accepted
    // range is 0.5 to 9.5. Height is ignored.
    bool ContainsXZ(const Vec3& p, float margin = 0.0f) const {
        return p.x >= min.x + margin && p.x <= max.x - margin && p.z >= min.z + margin && p.z <= max.z - margin;
    }
    bool Contains(const Vec3& p) const { return ContainsXZ(p) && p.y >= min.y && p.y <= max.y; }
};

// The world box around a box volume.
Box3 WorldBox(const engine::BoxCollider& c) {
    // Starts inside out, with min far above max, so the first corner replaces both ends.
    Box3 box{Vec3(1e9f), Vec3(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the number pick the side on x, y and z. Corner 5 is binary 101 and
        // gives (+1, -1, +1).
        const Vec3 local = c.center() + 0.5f * c.size() * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        // All eight corners are transformed because a rotated volume can have its extremes at any
        // of them. For such a volume the resulting box is larger than the volume itself.
        const Vec3 world = c.transform().TransformPoint(local);
        box.min = glm::min(box.min, world);
        box.max = glm::max(box.max, world);
    }
    return box;
}

// Collects at most one T per object, in the scene's object order. The pointers belong to the scene
// and are good only while it lives.
template <class T>
std::vector<T*> All(const engine::Scene& scene) {
    std::vector<T*> out;
    for (const auto& object : scene.objects()) {
        // The object list can hold empty entries, so each one is tested before use.
        if (!object) continue;
        if (T* c = object->GetComponent<T>()) out.push_back(c);
    }
    return out;
}

// The lanes of a stage: the lane objects under its segment, in document order.
std::vector<TrapControll*> LanesOf(const MapControll& segment) {
    std::vector<TrapControll*> lanes;
    const engine::Transform& t = segment.transform();
    // Direct children alone are examined. A lane nested deeper would be missed, and the comparison
    // with numberTrap would then fail.
    for (int i = 0; i < t.childCount(); ++i)
        if (TrapControll* lane = t.GetChild(i)->gameObject().GetComponent<TrapControll>()) lanes.push_back(lane);
    return lanes;
}

// Icons a racer must hold to cross the lane and still have one left. Pieces costing 3, 4 and 5
// need 13.
int Need(const TrapControll& lane) {
    int sum = 0;
    for (const auto& piece : lane.eachTrapControlls)
        if (piece) sum += piece->Icon_Pass_Trap;
    return sum + 1;
}

// What the difficulty curve is made of.
struct Summary {
    // Filled per level by the curve test; index is the position in the scene list and serves for
    // failure messages.
    int index = 0;
    int stages = 0;
    int racers = 0;
    // The starting values lie outside the lane counts a stage may have, 1 to 4, so the first stage
    // replaces both.
    int minLanes = 99, maxLanes = 0;
    int pieces = 0;
    int costSum = 0;
    int maxCost = 0;
    int items = 0;
    double meanCost() const { return pieces > 0 ? static_cast<double>(costSum) / pieces : 0.0; }
};

// The parameter is an index in the scene list. Each test builds its level afresh into its own
// scene, while the loaded content is shared by all of them.
class LevelContentTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Checked before Build, so a failure to load the content is reported with its own reason.
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use level
        // without a null check.
        ASSERT_TRUE(content.error.empty()) << content.error;
        std::string why;
        ASSERT_TRUE(content.Build(GetParam(), scene, why)) << why;
        const auto managers = All<LevelManager>(scene);
        ASSERT_EQ(managers.size(), 1u) << "a level has exactly one LevelManager";
        level = managers[0];
    }

    bool normal() const { return GetParam() >= kFirstNormalLevel; }

    // Bakes the level's walkable geometry in a live scene of its own (the level itself stays
    // dormant) and hands over the navigation world.
    engine::NavWorld& BakeNavMesh() {
        engine::Scene& live = content.engine->scenes().CreateScene("nav", kNavScene);
        engine::GameObject& surface = live.CreateObject("Surface");
        for (const engine::NavGeometry* g : All<engine::NavGeometry>(scene)) {
            // The copies hang flat under one untransformed parent, so the original's world
            // position, rotation and scale can be set on them directly, whatever hierarchy it came
            // from.
            engine::GameObject& copy = live.CreateObject(g->gameObject().name(), &surface.transform());
            copy.transform().SetPosition(g->transform().position());
            copy.transform().SetRotation(g->transform().rotation());
            copy.transform().SetLocalScale(g->transform().lossyScale());
            copy.AddComponent<engine::NavGeometry>(g->settings());
        }
        const auto surfaces = All<engine::NavSurface>(scene);
        EXPECT_EQ(surfaces.size(), 1u) << "a level has one walkable surface";
        // Falls back to default settings when the level has no surface. The expectation above has
        // then already failed, and the fallback avoids indexing an empty list.
        surface.AddComponent<engine::NavSurface>(surfaces.empty() ? engine::NavSurfaceSettings{} : surfaces[0]->settings());
        // Steps the engine one frame after the surface is added, before the navigation world is
        // handed out. Callers still check hasNavMesh before asking for paths.
        content.engine->Step(1.0f / 60.0f);
        return content.engine->System<engine::NavWorld>();
    }
    void TearDown() override {
        // The engine may be missing when loading failed, and the extra scene exists only after
        // BakeNavMesh has run.
        if (content.engine && content.engine->scenes().GetSceneByBuildIndex(kNavScene)) {
            content.engine->scenes().UnloadScene(kNavScene);
            // Carries out the requested unload at once. The engine is shared between tests, so the
            // next one must find this scene index free and no old walkable surface left behind.
            content.engine->scenes().ProcessRequests();
        }
    }

    static constexpr int kNavScene = 9999;
    const ShippedContent& content = ShippedContent::Get();
    engine::Scene scene{"level", -1};
    LevelManager* level = nullptr;
};

TEST_P(LevelContentTest, RacersAndSpawnLines) {
    EXPECT_GE(level->number_player, 2);
    EXPECT_GE(level->STT_Player, 0);
    // STT_Player is an index from zero: with 4 racers it may be 0 to 3.
    EXPECT_LT(level->STT_Player, level->number_player);
    ASSERT_GE(level->Lv_Max, 1);
    if (normal()) {
        EXPECT_GE(level->Lv_Max, 2);
        EXPECT_LE(level->Lv_Max, 5);
    }
    EXPECT_EQ(static_cast<int>(level->position_Spawn.size()), level->Lv_Max) << "one spawn entry per stage";
    // Stops the test on a mismatch, because the loop below indexes this list up to Lv_Max - 1.
    ASSERT_EQ(static_cast<int>(level->MapControlls.size()), level->Lv_Max) << "one segment per stage";
    EXPECT_NE(level->DataGame, nullptr);
    EXPECT_LT(level->min_X_Sqawn, level->max_X_Sqawn);
    for (int lv = 1; lv <= level->Lv_Max; ++lv) {
        SCOPED_TRACE("stage " + std::to_string(lv));
        // Stages are numbered from 1, the list from 0.
        const MapControll* segment = level->MapControlls[static_cast<std::size_t>(lv - 1)].Get();
        ASSERT_NE(segment, nullptr);
        ASSERT_NE(segment->Ground_Mesh.Get(), nullptr);
        const auto* groundVolume = segment->Ground_Mesh->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(groundVolume, nullptr);
        const Box3 ground = WorldBox(*groundVolume);
        // Every slot of the start line stands on this stage's ground.
        for (int slot = 0; slot < level->number_player; ++slot) {
            const Vec3 p = level->GetPositonSqawn_Lv(lv, slot);
            // The margin keeps each start slot at least half a unit from the ground's edge.
            EXPECT_TRUE(ground.ContainsXZ(p, 0.5f)) << "slot " << slot;
            EXPECT_NEAR(p.y, ground.max.y, 0.01f);
        }
    }
}

TEST_P(LevelContentTest, StagesLanesAndMarkers) {
    const DataGame& tuning = *content.catalogues->dataGame;
    for (int lv = 1; lv <= level->Lv_Max; ++lv) {
        SCOPED_TRACE("stage " + std::to_string(lv));
        const MapControll& segment = *level->MapControlls[static_cast<std::size_t>(lv - 1)];
        // The order of the children matters here: entry i of idTrap_InMap is compared with lane i.
        const std::vector<TrapControll*> lanes = LanesOf(segment);
        ASSERT_GE(lanes.size(), 1u);
        ASSERT_LE(lanes.size(), 4u);
        // One icon group per lane, of the lane's kind.
        ASSERT_EQ(segment.numberTrap, static_cast<int>(lanes.size()));
        ASSERT_EQ(segment.idTrap_InMap.size(), lanes.size());
        std::set<typeTrap> kinds;
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            EXPECT_EQ(segment.idTrap_InMap[i], static_cast<int>(lanes[i]->typeTrap));
            kinds.insert(lanes[i]->typeTrap);
        }
        // The set drops duplicates, so the sizes agree only when all kinds differ. Kinds 2, 5, 2
        // would give 2 against 3.
        EXPECT_EQ(kinds.size(), lanes.size()) << "the lanes of a stage are of different kinds";
        EXPECT_GE(segment.Max_Icon, 1);
        EXPECT_LE(segment.MinFind_Icon, segment.MaxFind_Icon);
        EXPECT_GE(segment.number_Icon_In_a_Row, 1);
        EXPECT_NE(segment.DataGame, nullptr);
        EXPECT_NE(segment.Parent_Instan_Icon.Get(), nullptr);
        const Box3 ground = WorldBox(*segment.Ground_Mesh->gameObject().GetComponent<engine::BoxCollider>());

        for (const TrapControll* lane : lanes) {
            SCOPED_TRACE(lane->gameObject().name());
            EXPECT_TRUE(lane->gameObject().CompareTag("EnterTrap"));
            const auto* volume = lane->gameObject().GetComponent<engine::BoxCollider>();
            ASSERT_NE(volume, nullptr);
            EXPECT_TRUE(volume->isTrigger());
            EXPECT_NE(lane->DataGame, nullptr);
            ASSERT_NE(lane->Position_Bot_GoBridge.Get(), nullptr);
            ASSERT_NE(lane->Position_Bot_Move.Get(), nullptr);
            ASSERT_NE(lane->LeftBlock.Get(), nullptr);
            ASSERT_NE(lane->RightBlock.Get(), nullptr);
            EXPECT_LT(lane->LeftBlock->position().x, lane->RightBlock->position().x);
            // Guards the index on the next line. A negative kind turns into a huge number in the
            // cast and fails here as well.
            ASSERT_LT(static_cast<std::size_t>(lane->typeTrap), tuning.IdHero_Pass_IdTrap.size());
            // At least one form must be able to pass this kind of lane.
            EXPECT_FALSE(tuning.IdHero_Pass_IdTrap[static_cast<std::size_t>(lane->typeTrap)].empty());

            // The bot's marker stands on the ground inside the lane's volume, on its near side,
            // between its limits: walking there enters the lane from the front.
            const Vec3 go = lane->Position_Bot_GoBridge->position();
            EXPECT_TRUE(WorldBox(*volume).Contains(go));
            // Racers advance towards larger z, so the near side of the lane is the one with the
            // smaller z.
            EXPECT_LT(go.z, lane->transform().position().z);
            EXPECT_GE(go.x, lane->LeftBlock->position().x);
            EXPECT_LE(go.x, lane->RightBlock->position().x);
            EXPECT_TRUE(ground.ContainsXZ(go));
            EXPECT_NEAR(go.y, ground.max.y, 0.01f);

            // Three pieces at the least, so the first and the last are different pieces with
            // another between them.
            ASSERT_GE(lane->eachTrapControlls.size(), 3u);
            for (std::size_t j = 0; j < lane->eachTrapControlls.size(); ++j) {
                SCOPED_TRACE("piece " + std::to_string(j + 1));
                const EachTrapControll* piece = lane->eachTrapControlls[j].Get();
                ASSERT_NE(piece, nullptr);
                EXPECT_EQ(piece->typeTrap, lane->typeTrap);
                // Exactly one piece carries each flag. With three pieces, isFirstTrap reads true,
                // false, false and isLastTrap false, false, true.
                EXPECT_EQ(piece->isFirstTrap, j == 0);
                EXPECT_EQ(piece->isLastTrap, j + 1 == lane->eachTrapControlls.size());
                EXPECT_TRUE(piece->isTrap);
                EXPECT_TRUE(piece->gameObject().CompareTag("TrapDetect"));
                const auto* detect = piece->gameObject().GetComponent<engine::BoxCollider>();
                ASSERT_NE(detect, nullptr);
                EXPECT_TRUE(detect->isTrigger());
                EXPECT_NE(piece->Point_Move.Get(), nullptr);
                EXPECT_NE(piece->Point_Die.Get(), nullptr);
                EXPECT_NE(piece->Ui_Tru.Get(), nullptr);
                EXPECT_GE(piece->Icon_Pass_Trap, 0);
                // A single piece may not cost more than the most icons a racer can hold, or nobody
                // could pay for it.
                EXPECT_LE(piece->Icon_Pass_Trap, segment.Max_Icon);
                // Pieces follow one another along the lane.
                if (j > 0) {
                    // Strictly greater, so two pieces may not share a z. The previous piece was
                    // found to be non-null in the round before.
                    EXPECT_GT(piece->transform().position().z, lane->eachTrapControlls[j - 1]->transform().position().z);
                }
            }
        }
    }
}

TEST_P(LevelContentTest, EveryStageCanBeCrossedWithTheIconsOnIt) {
    const DataGame& tuning = *content.catalogues->dataGame;
    for (int lv = 1; lv <= level->Lv_Max; ++lv) {
        SCOPED_TRACE("stage " + std::to_string(lv));
        const MapControll& segment = *level->MapControlls[static_cast<std::size_t>(lv - 1)];
        const std::vector<TrapControll*> lanes = LanesOf(segment);
        // Stops before the division below, which would otherwise be by zero.
        ASSERT_GT(segment.numberTrap, 0);
        // Whole division leaves the remainder out: 20 icons in 3 groups count as 6 each, the
        // cautious figure.
        const int perGroup = segment.Number_Icon_In_Gruond / segment.numberTrap;
        // A racer that takes every icon of one group may hold them all, and still has one
        // left after paying every piece of a lane its form passes.
        bool crossable = false;
        for (int group = 0; group < segment.numberTrap; ++group) {
            // A group carries the kind of a lane, and the forms listed for that kind are taken as
            // the forms its icons offer.
            const auto& offered = tuning.IdHero_Pass_IdTrap[static_cast<std::size_t>(segment.idTrap_InMap[static_cast<std::size_t>(group)])];
            for (const TrapControll* lane : lanes) {
                const auto& passing = tuning.IdHero_Pass_IdTrap[static_cast<std::size_t>(lane->typeTrap)];
                // True when at least one form offered by the group is also among the forms that
                // pass this lane.
                const bool formPasses = std::any_of(offered.begin(), offered.end(), [&](int form) {
                    return std::find(passing.begin(), passing.end(), form) != passing.end();
                });
                // The supply is the smaller of the group's size and the carrying limit. A need of
                // 13 fails with 15 icons in the group but a limit of 12. One fitting pair of group
                // and lane is enough for the stage.
                if (formPasses && Need(*lane) <= std::min(perGroup, segment.Max_Icon)) crossable = true;
            }
        }
        EXPECT_TRUE(crossable);
    }
}

TEST_P(LevelContentTest, BotsReachEveryLaneOnTheWalkableSurface) {
    engine::NavWorld& nav = BakeNavMesh();
    ASSERT_TRUE(nav.hasNavMesh());
    for (int lv = 1; lv <= level->Lv_Max; ++lv) {
        SCOPED_TRACE("stage " + std::to_string(lv));
        const MapControll& segment = *level->MapControlls[static_cast<std::size_t>(lv - 1)];
        for (const TrapControll* lane : LanesOf(segment)) {
            SCOPED_TRACE(lane->gameObject().name());
            const Vec3 marker = lane->Position_Bot_GoBridge->position();
            Vec3 end{0.0f};
            // Moves the marker onto the walkable surface, at most 0.3 away; the path search below
            // uses this point as its goal.
            ASSERT_TRUE(nav.SamplePosition(marker, 0.3f, end)) << "the marker is off the walkable surface";
            // Tries each start slot against each lane, since bots may begin in any slot and choose
            // any lane.
            for (int slot = 0; slot < level->number_player; ++slot) {
                Vec3 start{0.0f};
                ASSERT_TRUE(nav.SamplePosition(level->GetPositonSqawn_Lv(lv, slot), 0.5f, start)) << "slot " << slot;
                std::vector<Vec3> corners;
                ASSERT_TRUE(nav.CalculatePath(start, end, corners)) << "no way from slot " << slot;
                ASSERT_FALSE(corners.empty());
                // A path can be found and yet stop short of its goal, so the last corner is
                // compared with the goal itself.
                EXPECT_LT(glm::distance(corners.back(), end), 0.3f);
            }
        }
        // The icons lie where the bots can walk to them.
        const engine::Transform& icons = *segment.Parent_Instan_Icon;
        const int n = segment.Number_Icon_In_Gruond, perRow = segment.number_Icon_In_a_Row;
        // Half the width of a full row: 6 icons have 5 gaps between them.
        const float offX = segment.Space_Instan_X * (perRow - 1) * 0.5f;
        // The bracket is the index of the last row, and so the number of gaps between rows. With 6
        // per row, 20 icons give 3 (rows 0 to 3), and 18 give 3 - 1 = 2.
        const float offZ = segment.Space_Instan_Z * (n / perRow - (n % perRow == 0 ? 1 : 0)) * 0.5f;
        // Samples just the four outer corners of the icon grid, centred on its parent.
        for (const Vec3 corner : {Vec3(-offX, 0, -offZ), Vec3(offX, 0, -offZ), Vec3(-offX, 0, offZ), Vec3(offX, 0, offZ)}) {
            Vec3 p = icons.TransformPoint(corner);
            // Replaces the height of the icon parent by that of the start line, so that the 0.5
            // search distance is not spent on height. The first stage's height serves for every
            // stage, so this expects them to be level with one another.
            p.y = level->position_Spawn[0].y;
            Vec3 hit{0.0f};
            EXPECT_TRUE(nav.SamplePosition(p, 0.5f, hit)) << "icon slot at " << p.x << ", " << p.z;
        }
    }
}

TEST_P(LevelContentTest, ItemsLieOnTheGround) {
    std::vector<Box3> grounds;
    for (const auto& segment : level->MapControlls)
        grounds.push_back(WorldBox(*segment->Ground_Mesh->gameObject().GetComponent<engine::BoxCollider>()));
    for (const auto& object : scene.objects()) {
        // Keys are added to the items here, although kItemTags leaves them out.
        if (!object || (kItemTags.count(object->tag()) == 0 && object->tag() != "Key")) continue;
        const Vec3 p = object->transform().position();
        // Lying on any one stage is enough, a full unit from its edges. Height is not compared.
        EXPECT_TRUE(std::any_of(grounds.begin(), grounds.end(), [&](const Box3& g) { return g.ContainsXZ(p, 1.0f); }))
            << object->name() << " at " << p.x << ", " << p.z;
    }
}

TEST_P(LevelContentTest, FinishArenaBossAndEndWall) {
    const MapEndControll* finish = level->MapEndControll.Get();
    ASSERT_NE(finish, nullptr);
    // Beyond the last stage's lanes.
    for (const TrapControll* lane : LanesOf(*level->MapControlls.back())) {
        const Box3 volume = WorldBox(*lane->gameObject().GetComponent<engine::BoxCollider>());
        EXPECT_GT(finish->Position_Win.z, volume.max.z);
        EXPECT_GT(finish->Position_Lose_Min.z, volume.max.z);
    }
    // The places of the losers span a range in x at a single z, which the next check confirms.
    EXPECT_LT(finish->Position_Lose_Min.x, finish->Position_Lose_Max.x);
    EXPECT_FLOAT_EQ(finish->Position_Lose_Min.z, finish->Position_Lose_Max.z);

    const auto bosses = All<BossControll>(scene);
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_FALSE(bosses[0]->RigidbodiesRagdoll.empty());
    EXPECT_NE(bosses[0]->animator.Get(), nullptr);
    EXPECT_NE(bosses[0]->Hips.Get(), nullptr);
    // The boss stands beyond the winner's place.
    EXPECT_GT(bosses[0]->transform().position().z, finish->Position_Win.z);

    const auto walls = All<WallEndGame>(scene);
    ASSERT_EQ(walls.size(), 1u);
    ASSERT_GE(walls[0]->List_WallEndGame.size(), 5u);
    // Starts at the boss, so the first section must already lie beyond him; each section then
    // becomes the bound for the next.
    float z = bosses[0]->transform().position().z;
    for (const auto& section : walls[0]->List_WallEndGame) {
        ASSERT_NE(section.Get(), nullptr);
        EXPECT_NE(section->PieceWallControll.Get(), nullptr);
        const auto* volume = section->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger()) << "end-wall sections start passable";
        // Ordered along the boss's flight, the last one farthest.
        EXPECT_GT(section->transform().position().z, z);
        z = section->transform().position().z;
    }
}

// Makes one run of the fixture's tests per listed scene. The names read like scene7, since test
// names allow no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Scenes, LevelContentTest, ::testing::ValuesIn(ShippedContent::LevelIndices()),
                         [](const ::testing::TestParamInfo<int>& info) { return "scene" + std::to_string(info.param); });

// About one normal level in three lays a key on its first stage, between the start line and
// the icons, where the racers pass; the key removes itself with a pooled sparkle.
TEST(LevelKeyTest, AboutOneNormalLevelInThreeHasAKeyOnItsFirstStage) {
    const ShippedContent& content = ShippedContent::Get();
    ASSERT_TRUE(content.error.empty()) << content.error;
    int withKey = 0;
    // The number of normal levels, against which the share of levels with a key is measured.
    const int levels = content.scenes.count() - kFirstNormalLevel;
    for (int index = kFirstNormalLevel; index < content.scenes.count(); ++index) {
        engine::Scene scene("level", -1);
        std::string why;
        ASSERT_TRUE(content.Build(index, scene, why)) << why;
        const auto keys = All<TrackKey>(scene);
        ASSERT_LE(keys.size(), 1u) << "scene " << index;
        // A level without a key is in order; it just does not count.
        if (keys.empty()) continue;
        ++withKey;
        const TrackKey& key = *keys[0];
        EXPECT_EQ(key.gameObject().tag(), "Key");
        ASSERT_NE(key.fxTaken.Get(), nullptr);
        EXPECT_NE(key.fxTaken->GetComponent<AutoDestructor>(), nullptr) << "the sparkle gives itself back";
        const auto managers = All<LevelManager>(scene);
        ASSERT_EQ(managers.size(), 1u);
        const MapControll& first = *managers[0]->MapControlls.front();
        // The key must hang directly under the segment, because its local z is compared with
        // positions relative to that segment below.
        EXPECT_EQ(key.transform().parent(), &first.transform()) << "on the first stage";
        const float z = key.transform().localPosition().z;
        // The start line is in world coordinates, so the segment's own z is subtracted first. A
        // line at 12 on a segment at 20 lies at -8 locally, and the key has to be beyond that.
        EXPECT_GT(z, managers[0]->position_Spawn.front().z - first.transform().position().z) << "past the start line";
        EXPECT_LT(z, first.Parent_Instan_Icon->localPosition().z) << "before the icons";
    }
    // Together with the next line this accepts between a quarter and a half of the levels,
    // compared without division. For 24 levels that is 6 to 12 keys.
    EXPECT_GE(withKey * 4, levels);
    EXPECT_LE(withKey * 2, levels);
}

// Difficulty grows with the level number: more stages, lanes, items and rivals, dearer pieces.
TEST(LevelCurveTest, DifficultyGrowsLevelByLevel) {
    const ShippedContent& content = ShippedContent::Get();
    ASSERT_TRUE(content.error.empty()) << content.error;
    // Also makes sure that the list has a first and a last entry and fills three blocks of six for
    // the cost comparison.
    ASSERT_GE(content.scenes.count(), kFirstNormalLevel + 20) << "at least twenty normal levels";
    std::vector<Summary> levels;
    for (int index = kFirstNormalLevel; index < content.scenes.count(); ++index) {
        engine::Scene scene("level", -1);
        std::string why;
        ASSERT_TRUE(content.Build(index, scene, why)) << why;
        const auto managers = All<LevelManager>(scene);
        ASSERT_EQ(managers.size(), 1u);
        Summary s;
        s.index = index;
        s.stages = managers[0]->Lv_Max;
        s.racers = managers[0]->number_player;
        for (const auto& segment : managers[0]->MapControlls) {
            const auto lanes = LanesOf(*segment);
            // The smallest and largest lane counts are taken over all stages of the level.
            s.minLanes = std::min(s.minLanes, static_cast<int>(lanes.size()));
            s.maxLanes = std::max(s.maxLanes, static_cast<int>(lanes.size()));
            for (const TrapControll* lane : lanes)
                for (const auto& piece : lane->eachTrapControlls) {
                    ++s.pieces;
                    s.costSum += piece->Icon_Pass_Trap;
                    s.maxCost = std::max(s.maxCost, piece->Icon_Pass_Trap);
                }
        }
        for (const auto& object : scene.objects())
            if (object && kItemTags.count(object->tag()) > 0) ++s.items;
        levels.push_back(s);
    }
    EXPECT_EQ(levels.front().stages, 4);
    EXPECT_EQ(levels.back().stages, 5);
    EXPECT_EQ(levels.front().maxLanes, 1);
    EXPECT_EQ(levels.back().minLanes, 4);
    // Neighbours may be equal; what fails is a step down in any of these figures.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        SCOPED_TRACE("scene " + std::to_string(levels[i].index));
        EXPECT_GE(levels[i].stages, levels[i - 1].stages);
        EXPECT_GE(levels[i].racers, levels[i - 1].racers);
        EXPECT_GE(levels[i].items, levels[i - 1].items);
        EXPECT_GE(levels[i].maxLanes, levels[i - 1].maxLanes);
        EXPECT_GE(levels[i].maxCost, levels[i - 1].maxCost);
    }
    // Piece costs rise from one block of six levels to the next.
    double previous = 0.0;
    // Takes whole blocks alone. With 20 levels the starts are 0, 6 and 12, and the last two levels
    // are left out.
    for (std::size_t start = 0; start + 6 <= levels.size(); start += 6) {
        int pieces = 0, cost = 0;
        for (std::size_t i = start; i < start + 6; ++i) {
            pieces += levels[i].pieces;
            cost += levels[i].costSum;
        }
        // Costs are pooled over the block, so levels with more pieces weigh more. Totals of 20
        // over 10 pieces and 120 over 30 give 140 / 40 = 3.5, not the 3 that averaging the two
        // means would give.
        const double mean = static_cast<double>(cost) / pieces;
        // Must rise strictly, unlike the level-by-level checks above. The first block is compared
        // with zero, so its pieces must cost something.
        EXPECT_GT(mean, previous) << "levels from scene " << levels[start].index;
        previous = mean;
    }
    EXPECT_EQ(levels.front().items, 0);
    // Rules out a curve that stays at zero items throughout, which the comparison of neighbours
    // would accept.
    EXPECT_GT(levels.back().items, levels.front().items);
}

}  // namespace
