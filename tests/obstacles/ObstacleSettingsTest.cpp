/*
 * Builds small JSON scenes through ContentLoader and checks what the obstacle components hold
 * afterwards. A fixture fills the component registry and publishes a tuning catalogue, Build()
 * turns a JSON fragment into objects in a dormant scene, and Find() and Get() look the results up
 * by id. The tests compare fields and handles with those objects, or check that a refused scene
 * names the offending field in its error text. The catalogue has to be published before a build,
 * because a lane can name it in its settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/catalogues/Catalogues.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "data/GameContent.h"
#include "game/LevelManager.h"
#include "obstacles/BossControll.h"
#include "obstacles/EachTrapControll.h"
#include "obstacles/PieceWall.h"
#include "obstacles/PieceWallControll.h"
#include "obstacles/RegisterObstaclesComponents.h"
#include "obstacles/TrapControll.h"
#include "obstacles/WallEndGame.h"

namespace {

// Holds what a build needs: the registry, the published catalogue, an engine and the scene being
// filled. Tests that build once use the initial scene; table tests call Fresh() before each row.
class ObstacleSettingsTest : public ::testing::Test {
protected:
    // The kLane text mixes physics, animation, render and obstacle types, so all four groups are
    // registered. GameContent gets a pointer to the fixture's own catalogues member, not a copy
    // made here.
    void SetUp() override {
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterAnimComponents(registry);
        engine::RegisterRenderComponents(registry);
        RegisterObstaclesComponents(registry);
        catalogues.dataGame = std::make_shared<DataGame>();
        GameContent::Set(&catalogues, nullptr, 0);
    }
    // Takes the pointer back before the catalogues member is destroyed, so no later test finds a
    // dangling catalogue.
    void TearDown() override { GameContent::Set(nullptr, nullptr, 0); }

    // Builds the objects into a dormant scene; the error text when refused.
    bool Build(const std::string& objects, std::string* why = nullptr) {
        // The fragment is a comma-separated run of objects without the enclosing brackets, which
        // are added here. The file name only labels this in-memory text.
        engine::ContentError error;
        const bool ok =
            engine::ContentLoader(registry).BuildScene({"lane.json", R"({"objects": [)" + objects + "]}"}, *scene, error);
        // Written on success as well as on refusal, so only the return value tells whether the
        // build worked.
        if (why) *why = error.ToString();
        return ok;
    }
    // Compares the object's name with the JSON id and returns the first match, or null when there
    // is none. Empty slots in the scene's list are skipped.
    engine::GameObject* Find(const std::string& name) const {
        for (const auto& object : scene->objects())
            if (object && object->name() == name) return object.get();
        return nullptr;
    }
    template <class T>
    T* Get(const std::string& name) const {
        // Null means either that the object is missing or that it lacks the component, so callers
        // assert on the result before they dereference it.
        engine::GameObject* object = Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    engine::ComponentRegistry registry;
    Catalogues catalogues;
    // Declared before scene, so the scene and its objects are destroyed while the engine still
    // exists.
    engine::Engine engine;
    // Never loaded, so nothing in it wakes; each table case takes a fresh one.
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("dormant", -1);
    // Drops the old scene with everything in it, so pointers taken from an earlier build must not
    // be used afterwards. Without it, rows reusing the id "lane" would pile up in one scene and
    // Find() would keep returning the first.
    void Fresh() { scene = std::make_unique<engine::Scene>("dormant", -1); }
};

// A lane of two pieces as the level generator writes it.
const char* kLane = R"(
  {"id": "lane", "tag": "EnterTrap", "position": [2.5, 0, 30], "components": [
    {"type": "BoxCollider", "size": [4, 20, 9.3], "isTrigger": true},
    {"type": "TrapControll", "typeTrap": "HighWall", "eachTrapControlls": ["p1", "p2"], "DataGame": "DataGame",
     "Position_Bot_Move": "move", "Position_Bot_GoBridge": "go", "LeftBlock": "left", "RightBlock": "right",
     "Number_Trap": 2, "List_Mesh": ["wallmesh"]}]},
  {"id": "move", "parent": "lane", "position": [0, 0, -6]},
  {"id": "go", "parent": "lane", "position": [0, 0, -3.8]},
  {"id": "left", "parent": "lane", "position": [-1.5, 0, 0]},
  {"id": "right", "parent": "lane", "position": [1.5, 0, 0]},
  {"id": "p1", "parent": "lane", "tag": "TrapDetect", "components": [
    {"type": "BoxCollider", "isTrigger": true},
    {"type": "EachTrapControll", "typeTrap": "HighWall", "isFirstTrap": true, "Icon_Pass_Trap": 3,
     "HighWall": "wallmesh", "FxHighWall": "dust", "Point_Move": "p1move", "Point_Die": "p1die",
     "Ui_Tru": "p1ui", "Text_Tru": "p1text"}]},
  {"id": "wallmesh", "parent": "p1", "components": [{"type": "MeshRenderer", "primitive": "Box", "color": "#A1553A"}]},
  {"id": "dust", "parent": "p1", "active": false, "components": [{"type": "ParticleSystem", "playOnAwake": true}]},
  {"id": "p1move", "parent": "p1", "position": [0, 4, 0]},
  {"id": "p1die", "parent": "p1"},
  {"id": "p1ui", "parent": "p1", "position": [0, 5.5, -1.8]},
  {"id": "p1text", "parent": "p1ui"},
  {"id": "p2", "parent": "lane", "tag": "TrapDetect", "components": [
    {"type": "EachTrapControll", "typeTrap": 3, "isLastTrap": true, "Icon_Pass_Trap": 0}]}
)";

// The lane is the first object in kLane and names markers, pieces and a mesh that come after it,
// so references must resolve to objects written later in the text.
TEST_F(ObstacleSettingsTest, LaneCarriesItsKindPiecesAndMarkers) {
    std::string why;
    ASSERT_TRUE(Build(kLane, &why)) << why;
    TrapControll* lane = Get<TrapControll>("lane");
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(lane->typeTrap, typeTrap::HighWall);
    ASSERT_EQ(lane->eachTrapControlls.size(), 2u);
    // The order of the JSON list is kept: "p1" is entry 0 and "p2" entry 1.
    EXPECT_EQ(lane->eachTrapControlls[0].Get(), Get<EachTrapControll>("p1"));
    EXPECT_EQ(lane->eachTrapControlls[1].Get(), Get<EachTrapControll>("p2"));
    // The name "DataGame" resolves to the very object published in SetUp, not to an equal copy.
    EXPECT_EQ(lane->DataGame, catalogues.dataGame);
    // Markers are held as transforms, so the handle is compared with the named object's transform
    // and not with the object.
    EXPECT_EQ(lane->Position_Bot_Move.Get(), &Find("move")->transform());
    EXPECT_EQ(lane->Position_Bot_GoBridge.Get(), &Find("go")->transform());
    EXPECT_EQ(lane->LeftBlock.Get(), &Find("left")->transform());
    EXPECT_EQ(lane->RightBlock.Get(), &Find("right")->transform());
    EXPECT_EQ(lane->Number_Trap, 2);
    // The JSON leaves isIce out, so this checks its default.
    EXPECT_FALSE(lane->isIce);
    ASSERT_EQ(lane->List_Mesh.size(), 1u);
    // The setting gives an object id, while the list holds the MeshRenderer found on that object.
    EXPECT_EQ(lane->List_Mesh[0].Get(), Get<engine::MeshRenderer>("wallmesh"));
}

// Covers both ways a piece refers to its parts: some fields hold the object itself, others a
// component or transform on it. The second piece, which sets few fields, checks the numeric kind
// and a cost of 0.
TEST_F(ObstacleSettingsTest, PieceCarriesItsPlaceCostPartsAndMarkers) {
    std::string why;
    ASSERT_TRUE(Build(kLane, &why)) << why;
    const EachTrapControll* first = Get<EachTrapControll>("p1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->typeTrap, typeTrap::HighWall);
    EXPECT_TRUE(first->isFirstTrap);
    EXPECT_FALSE(first->isLastTrap);
    EXPECT_TRUE(first->isTrap);  // a piece blocks until it is defeated
    EXPECT_FALSE(first->isIce);
    EXPECT_EQ(first->Icon_Pass_Trap, 3);
    // HighWall holds the object, while FxHighWall below holds the ParticleSystem on its object.
    // The "dust" object is inactive in the JSON and still resolves.
    EXPECT_EQ(first->HighWall.Get(), Find("wallmesh"));
    EXPECT_EQ(first->FxHighWall.Get(), Get<engine::ParticleSystem>("dust"));
    EXPECT_EQ(first->Point_Move.Get(), &Find("p1move")->transform());
    EXPECT_EQ(first->Point_Die.Get(), &Find("p1die")->transform());
    EXPECT_EQ(first->Ui_Tru.Get(), Find("p1ui"));
    EXPECT_EQ(first->Text_Tru.Get(), Find("p1text"));
    // Parts a piece of another kind has are simply absent.
    EXPECT_EQ(first->Water.Get(), nullptr);
    // A setting left out gives an empty handle and does not fail the build.
    EXPECT_EQ(first->FxWater.Get(), nullptr);
    EXPECT_EQ(first->PieceWallControll.Get(), nullptr);

    const EachTrapControll* last = Get<EachTrapControll>("p2");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->typeTrap, typeTrap::HighWall);  // by number
    EXPECT_TRUE(last->isLastTrap);
    EXPECT_EQ(last->Icon_Pass_Trap, 0);
}

// The kind may be written as a name or as a number. In these rows 0 gives Water and 2 gives Wall,
// and kLane's second piece shows 3 giving HighWall.
TEST_F(ObstacleSettingsTest, LaneKindsByNameAndNumber) {
    const struct {
        const char* value;
        typeTrap expected;
    } cases[] = {{R"("Water")", typeTrap::Water}, {R"("Abyss")", typeTrap::Abyss}, {R"("Wall")", typeTrap::Wall},
                 {R"("HighWall")", typeTrap::HighWall}, {"0", typeTrap::Water}, {"2", typeTrap::Wall}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Fresh();
        std::string why;
        // Each row's value is pasted in as raw JSON, which is why the names carry their own quotes
        // and the numbers do not.
        ASSERT_TRUE(Build(std::string(R"({"id": "lane", "components": [{"type": "TrapControll", "typeTrap": )") +
                              c.value + "}]}",
                          &why))
            << why;
        EXPECT_EQ(Get<TrapControll>("lane")->typeTrap, c.expected);
    }
}

// Each row breaks one rule: a negative or fractional count, an unknown kind or tuning name, a
// reference to an object without the needed component or to no object, a key that is not a
// setting, and an index outside its list. With one entry in hero only index 0 is valid, so idHero
// 1 is refused.
TEST_F(ObstacleSettingsTest, BadSettingsAreRefusedNamingTheField) {
    const struct {
        const char* objects;
        const char* field;
    } cases[] = {
        {R"({"id": "p", "components": [{"type": "EachTrapControll", "Icon_Pass_Trap": -1}]})", "Icon_Pass_Trap"},
        {R"({"id": "p", "components": [{"type": "EachTrapControll", "typeTrap": "Lava"}]})", "typeTrap"},
        {R"({"id": "p", "components": [{"type": "EachTrapControll", "Icon_Pass_Trap": 1.5}]})", "Icon_Pass_Trap"},
        {R"({"id": "l", "components": [{"type": "TrapControll", "DataGame": "Tuning"}]})", "DataGame"},
        {R"({"id": "l", "components": [{"type": "TrapControll", "eachTrapControlls": ["l"]}]})", "eachTrapControlls"},
        {R"({"id": "l", "components": [{"type": "TrapControll", "Position_Bot_GoBridge": "nowhere"}]})",
         "Position_Bot_GoBridge"},
        {R"({"id": "w", "components": [{"type": "PieceWallControll", "isBrooked": true}]})", "isBrooked"},
        {R"({"id": "b", "components": [{"type": "BossControll", "hero": ["b"], "idHero": 1}]})", "idHero"},
        {R"({"id": "b", "components": [{"type": "BossControll", "idHero": -1}]})", "idHero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        Fresh();
        std::string why;
        EXPECT_FALSE(Build(c.objects, &why));
        // The refusal alone is not enough: the error text must contain the field's name, so that a
        // row cannot pass on some unrelated failure.
        EXPECT_NE(why.find(c.field), std::string::npos) << why;
    }
}

// The same "DataGame" name that builds in kLane is refused once the catalogue from SetUp has been
// withdrawn.
TEST_F(ObstacleSettingsTest, TuningMustBeLoadedForALaneThatNamesIt) {
    GameContent::Set(nullptr, nullptr, 0);
    std::string why;
    EXPECT_FALSE(Build(R"({"id": "l", "components": [{"type": "TrapControll", "DataGame": "DataGame"}]})", &why));
    EXPECT_NE(why.find("not loaded"), std::string::npos) << why;
}

// Several components here refer to their own object: section "s0" names itself for its
// PieceWallControll, which is listed after the PieceWall that needs it, and the boss names itself
// for its animator.
TEST_F(ObstacleSettingsTest, WallsSectionsAndBoss) {
    std::string why;
    ASSERT_TRUE(Build(R"(
      {"id": "end", "components": [{"type": "WallEndGame", "List_WallEndGame": ["s0", "s1"]}]},
      {"id": "s0", "parent": "end", "components": [
        {"type": "PieceWall", "listPieceWall": ["b0"], "PieceWallControll": "s0"}, {"type": "PieceWallControll"},
        {"type": "BoxCollider", "isTrigger": true}]},
      {"id": "b0", "parent": "s0", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]},
      {"id": "s1", "parent": "end", "components": [
        {"type": "PieceWall", "PieceWallControll": "s1"}, {"type": "PieceWallControll"}]},
      {"id": "boss", "tag": "Boss", "components": [
        {"type": "Animator"},
        {"type": "BossControll", "RigidbodiesRagdoll": ["hips"], "animator": "boss", "hero": ["look0", "look1"],
         "idHero": 1, "Hips": "hips"}]},
      {"id": "hips", "parent": "boss", "components": [{"type": "Rigidbody", "isKinematic": true}]},
      {"id": "look0", "parent": "hips"},
      {"id": "look1", "parent": "hips", "active": false}
    )",
                      &why))
        << why;
    const WallEndGame* end = Get<WallEndGame>("end");
    ASSERT_NE(end, nullptr);
    ASSERT_EQ(end->List_WallEndGame.size(), 2u);
    const PieceWall* section = end->List_WallEndGame[0].Get();
    ASSERT_EQ(section, Get<PieceWall>("s0"));
    ASSERT_EQ(section->listPieceWall.size(), 1u);
    EXPECT_EQ(section->listPieceWall[0].Get(), Get<engine::Rigidbody>("b0"));
    EXPECT_EQ(section->PieceWallControll.Get(), Get<PieceWallControll>("s0"));
    EXPECT_FALSE(section->PieceWallControll->isBrooked);  // a wall starts unbroken
    EXPECT_EQ(section->eachTrapControll.Get(), nullptr);  // an end-wall section belongs to no piece
    // Section "s1" gives no listPieceWall, which leaves an empty list.
    EXPECT_TRUE(end->List_WallEndGame[1]->listPieceWall.empty());

    const BossControll* boss = Get<BossControll>("boss");
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->RigidbodiesRagdoll.size(), 1u);
    EXPECT_EQ(boss->RigidbodiesRagdoll[0].Get(), Get<engine::Rigidbody>("hips"));
    EXPECT_EQ(boss->animator.Get(), Get<engine::Animator>("boss"));
    ASSERT_EQ(boss->hero.size(), 2u);
    // The second look is inactive in the JSON but still takes its place in the list, so idHero 1,
    // the last valid index of two, refers to it.
    EXPECT_EQ(boss->hero[1].Get(), Find("look1"));
    EXPECT_EQ(boss->idHero, 1);
    EXPECT_EQ(boss->Hips.Get(), &Find("hips")->transform());
    // Neither isBoxing nor GameController is set in the JSON, so these two lines check their
    // defaults.
    EXPECT_FALSE(boss->isBoxing);
    EXPECT_EQ(boss->GameController.Get(), nullptr);
}

// A lane placed as a copy (a template, or a level loaded twice) points into its own copy.
TEST_F(ObstacleSettingsTest, CopiedLanePointsIntoTheCopy) {
    std::string why;
    ASSERT_TRUE(Build(kLane, &why)) << why;
    // A second scene, so that a handle's scene shows whether it points at the copy or at the
    // source, which stays in the dormant one.
    engine::Scene live("live", 7);
    engine::GameObject& copy = engine::Engine::Get().Instantiate(*Find("lane"), live);
    TrapControll* lane = copy.GetComponent<TrapControll>();
    ASSERT_NE(lane, nullptr);
    // Rules out that Instantiate handed back the source lane, which would make the checks below
    // meaningless.
    ASSERT_NE(lane, Get<TrapControll>("lane"));
    ASSERT_EQ(lane->eachTrapControlls.size(), 2u);
    ASSERT_NE(lane->eachTrapControlls[0].Get(), nullptr);
    EXPECT_EQ(&lane->eachTrapControlls[0]->gameObject().scene(), &live);
    // Climbs from the marker to its parent and expects the copied piece. A handle still aimed at
    // the source marker would reach the source's "p1" instead.
    EXPECT_EQ(lane->eachTrapControlls[0]->Point_Move->gameObject().transform().parent(),
              &lane->eachTrapControlls[0]->transform());
    EXPECT_EQ(&lane->Position_Bot_GoBridge->gameObject().scene(), &live);
    // The mesh is listed on the lane but sits under the first piece, so this follows a handle that
    // crosses from one copied object into another's child.
    EXPECT_EQ(lane->List_Mesh[0]->gameObject().transform().parent(), &lane->eachTrapControlls[0]->transform());
}

}  // namespace
