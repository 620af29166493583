// The templates the levels, the racers and the content storage place: each carries the objects
// and components its users look up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bots/BotControll.h"
#include "data/catalogues/DataGame.h"
#include "data/catalogues/TemplateStorage.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/TypeHuman.h"
#include "hero/CharacterControll.h"
#include "hero/EachIconControll.h"
#include "hero/IconControll.h"
#include "obstacles/BossControll.h"
#include "obstacles/PieceWall.h"
#include "obstacles/PieceWallControll.h"
#include "obstacles/WallEndGame.h"
#include "tests/tools/levelgen/ShippedContent.h"

namespace {

using engine::GameObject;

// Names of the effect groups ExpectRacer looks up below a racer; hero and bot must both carry the
// whole list.
const char* const kAbilityEffects[] = {"FxIronMan", "FxFrozenMan", "FxSuperMan", "FxHulk",
                                       "FxRockMan", "FxSpiderMan", "FxBatMan",   "FxAquaMan",
                                       "FxThor",    "FxBlackPanther", "FxDoctorStrange", "FxHammerThor"};
// Animator parameters required of hero and bot alike. Only their presence is checked here; the
// clips behind the states have a test of their own.
const char* const kRacerParameters[] = {"Run",   "isIdle", "Climb", "Climb1",  "Swing", "Fly",  "Fly1",
                                        "Fly2",  "Swim",   "Swim1", "Punch",   "Attack", "Frozen", "Fall",
                                        "FallWind", "Win", "Lose",  "Jump",    "Hit",   "Hit1", "PunchBoxing",
                                        "Punch1Boxing", "Punch2Boxing", "Punch3Boxing", "Punch4Boxing", "Idle", "IdLose"};

// The first object named `name` in the tree, depth first.
const GameObject* FindDeep(const GameObject& root, const std::string& name) {
    // The root itself is tested first, and inactive objects are searched like active ones. That
    // matters here, since the counter and the rope are expected to be switched off. With duplicate
    // names the earliest in child order wins.
    if (root.name() == name) return &root;
    const engine::Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (const GameObject* found = FindDeep(t.GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

// Appends each object in the tree that bears the tag, root included and active or not. The list is
// not cleared, so callers pass an empty one; its size then shows a missing tag as well as a
// doubled one.
void Tagged(const GameObject& root, const std::string& tag, std::vector<const GameObject*>& out) {
    if (root.CompareTag(tag)) out.push_back(&root);
    const engine::Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i) Tagged(t.GetChild(i)->gameObject(), tag, out);
}

class TemplateContentTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may dereference
    // the catalogues, templates and engine without checking them again.
    void SetUp() override { ASSERT_TRUE(content.error.empty()) << content.error; }
    const GameObject& Template(const std::string& name) const {
        const GameObject* found = content.templates->Find(name);
        if (!found) ADD_FAILURE() << "no template " << name;
        static const GameObject* none = nullptr;
        return found ? *found : *none;
    }
    // GoogleTest makes a new fixture object for each test, but they all refer to the same loaded
    // content. Whatever a test adds to the shared engine it must therefore take out again.
    const ShippedContent& content = ShippedContent::Get();
};

// What the hero's and the bots' controllers look up on their template.
void ExpectRacer(const GameObject& racer, const std::string& tag, const std::string& leftFist, const std::string& rightFist) {
    EXPECT_TRUE(racer.CompareTag(tag));
    EXPECT_NE(racer.GetComponent<engine::Rigidbody>(), nullptr);
    const auto* volume = racer.GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(volume, nullptr);
    // The body volume is solid in the template. Tests that want a racer moved by code alone switch
    // it to a trigger themselves.
    EXPECT_FALSE(volume->isTrigger());
    const auto* animator = racer.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // EXPECT rather than ASSERT, so one run lists all the missing parameters.
    for (const char* parameter : kRacerParameters)
        EXPECT_TRUE(animator->HasParameter(engine::Animator::StringToHash(parameter))) << parameter;

    // One model per form, in form order, Human shown.
    const GameObject* heros = FindDeep(racer, "Heros");
    ASSERT_NE(heros, nullptr);
    ASSERT_EQ(heros->transform().childCount(), 13);
    // The child index is the TypeHuman value, so the order of the models matters as much as their
    // names. Only child 0 may be active, otherwise two forms would show at once.
    for (int k = 0; k < 13; ++k) {
        const GameObject& model = heros->transform().GetChild(k)->gameObject();
        EXPECT_EQ(model.name(), ToString(static_cast<TypeHuman>(k)));
        EXPECT_EQ(model.activeSelf(), k == 0) << model.name();
    }
    // The ragdoll, root part first, and the fists on its arms.
    const auto* ragdoll = racer.GetComponent<engine::Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_FALSE(ragdoll->parts().empty());
    // Part 0 is taken as the root of the ragdoll, so the order of the list is part of what is
    // checked.
    EXPECT_EQ(ragdoll->parts()[0]->gameObject().name(), "Hips");
    for (const auto& part : ragdoll->parts()) {
        ASSERT_NE(part.Get(), nullptr);
        EXPECT_TRUE(part->isKinematic()) << "held still while animated";
        EXPECT_NE(part->gameObject().GetComponent<engine::Collider>(), nullptr);
    }
    for (const std::string& fistTag : {leftFist, rightFist}) {
        std::vector<const GameObject*> fists;
        Tagged(racer, fistTag, fists);
        // Exactly one object per fist tag: none would leave the hand without a hit volume, two
        // would give it a second one.
        ASSERT_EQ(fists.size(), 1u) << fistTag;
        const auto* fist = fists[0]->GetComponent<engine::SphereCollider>();
        ASSERT_NE(fist, nullptr);
        EXPECT_TRUE(fist->isTrigger());
    }
    // The icon counter, hidden until the race: its text and one badge per super-hero form.
    const GameObject* counter = FindDeep(racer, "Ui_LootControll");
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->activeSelf());
    EXPECT_NE(FindDeep(*counter, "Text"), nullptr);
    const GameObject* badges = FindDeep(*counter, "List_Icon");
    ASSERT_NE(badges, nullptr);
    ASSERT_EQ(badges->transform().childCount(), 12);
    // Human has no badge, so the badges sit one place below their form's value: form 1 is child 0
    // and form 12 is child 11.
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(badges->transform().GetChild(k - 1)->gameObject().name(), ToString(static_cast<TypeHuman>(k)));
    EXPECT_NE(FindDeep(racer, "Position_FxLoot"), nullptr);
    // The bat form's rope, hidden and rolled up.
    const GameObject* rope = FindDeep(racer, "Day");
    ASSERT_NE(rope, nullptr);
    EXPECT_FALSE(rope->activeSelf());
    // A y scale of 0 gives the rope no length, so it has none to show at the moment it is switched
    // on.
    EXPECT_FLOAT_EQ(rope->transform().localScale().y, 0.0f);
    // Each ability's effect list: systems on objects of their own, off until the ability runs.
    for (const char* list : kAbilityEffects) {
        const GameObject* group = FindDeep(racer, list);
        ASSERT_NE(group, nullptr) << list;
        // An empty group would pass the loop below unnoticed, hence the count is asserted first.
        ASSERT_GT(group->transform().childCount(), 0) << list;
        for (int i = 0; i < group->transform().childCount(); ++i) {
            const GameObject& system = group->transform().GetChild(i)->gameObject();
            EXPECT_NE(system.GetComponent<engine::ParticleSystem>(), nullptr) << list;
            EXPECT_FALSE(system.activeSelf()) << list;
        }
    }
}

TEST_F(TemplateContentTest, HeroCarriesWhatItsControllerLooksUp) {
    // The template name comes from the tuning catalogue, so the test follows the catalogue if it
    // points to another template.
    const GameObject& hero = Template(content.catalogues->dataGame->Player_Template);
    ASSERT_NE(hero.GetComponent<CharacterControll>(), nullptr);
    // The controller's own reference must point to the animator on the same object, not merely be
    // set.
    EXPECT_EQ(hero.GetComponent<CharacterControll>()->Animator.Get(), hero.GetComponent<engine::Animator>());
    ExpectRacer(hero, "Player", "LeftHand", "RightHand");
    for (const auto& part : hero.GetComponent<engine::Ragdoll>()->parts())
        EXPECT_EQ(part->gameObject().GetComponentInParent<CharacterControll>(), hero.GetComponent<CharacterControll>());
}

TEST_F(TemplateContentTest, BotCarriesWhatItsControllerLooksUp) {
    const GameObject& bot = Template(content.catalogues->dataGame->Bot_Template);
    ASSERT_NE(bot.GetComponent<BotControll>(), nullptr);
    EXPECT_NE(bot.GetComponent<engine::NavAgent>(), nullptr);
    // The bot's fists have tags of their own, so a hit can be told apart from one by the hero.
    ExpectRacer(bot, "Bot", "BotLeftHand", "BotRightHand");
    for (const auto& part : bot.GetComponent<engine::Ragdoll>()->parts())
        EXPECT_EQ(part->gameObject().GetComponentInParent<BotControll>(), bot.GetComponent<BotControll>());
}

// The racers' states that move their limbs (the rest only stand).
TEST_F(TemplateContentTest, RacerStatesCarryTheirClips) {
    const auto& controller = *Template("Hero").GetComponent<engine::Animator>()->runtimeAnimatorController();
    const auto& layer = controller.layers().at(0);
    for (const char* name : {"Idle", "Run", "Punch", "Attack", "Frozen", "Climb", "Climb1", "Swing", "Swim", "Swim1",
                             "Fly", "Fly1", "Fly2", "Fall", "FallWind", "Win", "Lose", "PunchBoxing", "Punch1Boxing"}) {
        const int s = controller.FindState(0, engine::Animator::StringToHash(name));
        // The index is checked before the cast below: a negative one would turn into a huge
        // unsigned value.
        ASSERT_GE(s, 0) << name;
        EXPECT_NE(layer.states[static_cast<std::size_t>(s)].clip, nullptr) << name;
    }
    // The limbs and the hips must be among the layer's targets under these exact names, so a
    // renamed bone shows up here.
    for (const char* target : {"RightArm", "ArmR", "LeftArm", "ArmL", "RightLeg", "LegR", "LeftLeg", "LegL", "Hips"})
        EXPECT_NE(std::find(layer.targets.begin(), layer.targets.end(), target), layer.targets.end()) << target;
}

// The shipped punch, at a shipped wall piece: the hero stands where the piece's detection stops
// it, punches, and its fist knocks the bricks loose.
TEST_F(TemplateContentTest, HeroPunchBreaksAWallPiece) {
    // The handle under which the scene is created and later unloaded; the other test with a live
    // scene uses a different one.
    constexpr int kLive = 9997;
    // The variable has the same name as the namespace. Lookup in front of :: considers only
    // namespaces and types, so engine::Scene below still means the namespace.
    engine::Engine& engine = *content.engine;
    engine::Scene& live = engine.scenes().CreateScene("live", kLive);
    GameObject& piece = engine.Instantiate(Template("Lanes/Wall/Middle"), live);
    GameObject& wallObject = engine.Instantiate(Template("Lanes/Parts/BrickWall"), &piece.transform());
    const PieceWall* wall = wallObject.GetComponent<PieceWall>();
    ASSERT_NE(wall, nullptr);

    GameObject& hero = engine.Instantiate(Template("Hero"), live);
    const auto* detect = piece.GetComponent<engine::BoxCollider>();
    // The front is half the depth before the centre: a centre at z 2 with a depth of 4 puts it at
    // 0. The value is local to the piece and is used as a world position, which relies on the
    // piece standing unmoved, unrotated and unscaled at the origin.
    const float detectFront = detect->center().z - detect->size().z / 2;
    // One radius further back, so the capsule just touches the front plane: with the front at 0
    // and a radius of 0.5 the hero stands at z -0.5.
    hero.transform().SetPosition({0.0f, 0.0f, detectFront - hero.GetComponent<engine::CapsuleCollider>()->radius()});
    // On a lane the hero moves only by its own code.
    hero.GetComponent<engine::Rigidbody>()->SetKinematic(true);
    hero.GetComponent<engine::Collider>()->SetTrigger(true);

    // Bricks start out kinematic, so a single one that no longer is counts as knocked loose.
    const auto loose = [&] {
        for (const auto& brick : wall->listPieceWall)
            if (!brick->isKinematic()) return true;
        return false;
    };
    // Advances the engine in fixed steps of 1/60 second, so the outcome does not hang on the speed
    // of the machine; run(0.5f) makes about 30 steps.
    const auto run = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) engine.Step(1.0f / 60.0f);
    };
    // The hero starts facing the camera; on a lane it faces down the track.
    engine.Step(1.0f / 60.0f);
    // Turned only after a first step, so that a facing set while the hero starts up cannot undo
    // it. Zero angles look along positive z, towards the wall.
    hero.transform().SetEulerAngles(engine::Vec3(0.0f));
    // A second of idling is the control case: if bricks were loose already, the check after the
    // punch would prove nothing.
    run(1.0f);
    EXPECT_FALSE(loose()) << "standing idle, the fists stay short of the wall";
    hero.GetComponent<engine::Animator>()->SetBool("Punch", true);
    run(0.5f);
    EXPECT_TRUE(loose());
    // Bricks come loose one by one while the flag for the wall as a whole stays unset.
    EXPECT_FALSE(wall->PieceWallControll->isBrooked);
    // The fist itself is inside the wall's volume (its tag is what plays the punch sound).
    std::vector<const GameObject*> fists;
    Tagged(hero, "RightHand", fists);
    ASSERT_EQ(fists.size(), 1u);
    const auto* volume = wallObject.GetComponent<engine::BoxCollider>();
    // World z of the wall's near side: its position plus the local centre minus half the depth. At
    // z 1 with centre 0 and depth 0.5 that is 0.75, and the fist's centre must lie beyond it. The
    // sum holds for a wall that is neither turned nor scaled.
    const float wallFront = wallObject.transform().position().z + volume->center().z - volume->size().z / 2;
    EXPECT_GT(fists[0]->transform().position().z, wallFront);

    // The engine is shared by the tests, so the objects and the scene are removed again. The step
    // after Destroy and the call to ProcessRequests carry this through before the next test
    // begins.
    engine.Destroy(hero);
    engine.Destroy(piece);
    engine.Step(1.0f / 60.0f);
    engine.scenes().UnloadScene(kLive);
    engine.scenes().ProcessRequests();
}

// Placed on the ground, a racer stands still (its own ragdoll inside it does not shove it); gone
// limp, its parts land on the ground.
TEST_F(TemplateContentTest, RacersStandOnTheGroundAndFallLimpOntoIt) {
    constexpr int kLive = 9998;
    engine::Engine& engine = *content.engine;
    engine::Scene& live = engine.scenes().CreateScene("live", kLive);
    GameObject& ground = live.CreateObject("Ground");
    // For a box one unit high, a centre at y -0.5 puts the top at 0, the height at which the
    // racers are expected to stay.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.transform().SetLocalScale({30, 1, 30});
    ground.AddComponent<engine::BoxCollider>();
    for (const char* name : {"Hero", "Bot"}) {
        SCOPED_TRACE(name);
        GameObject& racer = engine.Instantiate(Template(name), live);
        // Two seconds of simulation, long enough for a slow drift or a push from the racer's own
        // parts to exceed the tolerances below.
        for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);
        const engine::Vec3 p = racer.transform().position();
        EXPECT_NEAR(p.x, 0.0f, 0.02f);
        EXPECT_NEAR(p.y, 0.0f, 0.05f);
        EXPECT_NEAR(p.z, 0.0f, 0.02f);

        // The body is taken out of the simulation before the limbs are let go. A solid capsule
        // around them would push against the parts it encloses.
        racer.GetComponent<engine::Rigidbody>()->SetKinematic(true);
        racer.GetComponent<engine::Collider>()->SetTrigger(true);
        racer.GetComponent<engine::Ragdoll>()->SetKinematic(false);
        for (int i = 0; i < 180; ++i) engine.Step(1.0f / 60.0f);
        const float hips = racer.GetComponent<engine::Ragdoll>()->root()->transform().position().y;
        // After three seconds the hips must be near the ground: below -0.1 they would have sunk
        // through it, above 1 the body would not have come down.
        EXPECT_GT(hips, -0.1f);
        EXPECT_LT(hips, 1.0f);
        // Removed within the loop, so the bot does not start inside the hero at the same spot.
        engine.Destroy(racer);
        engine.Step(1.0f / 60.0f);
    }
    engine.scenes().UnloadScene(kLive);
    engine.scenes().ProcessRequests();
}

TEST_F(TemplateContentTest, IconHasOneTaggedChildPerForm) {
    const DataGame& tuning = *content.catalogues->dataGame;
    const GameObject& icon = Template(tuning.Icon_Template);
    const auto* control = icon.GetComponent<IconControll>();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->List_Icon.size(), 12u);
    // The tag list includes Human at index 0 and the icon list does not, hence 13 against 12. Form
    // 1 pairs List_Icon[0] with tag 1, form 12 pairs List_Icon[11] with tag 12.
    ASSERT_EQ(tuning.Tag_Hero_Follow_Enum.size(), 13u);
    for (int k = 1; k <= 12; ++k) {
        const EachIconControll* child = control->List_Icon[static_cast<std::size_t>(k - 1)].Get();
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(child->gameObject().CompareTag(tuning.Tag_Hero_Follow_Enum[static_cast<std::size_t>(k)])) << k;
        EXPECT_EQ(child->IconControll.Get(), control);
        // The template shows no form at all; one has to be switched on after the icon is placed.
        EXPECT_FALSE(child->gameObject().activeSelf());
        const auto* volume = child->gameObject().GetComponent<engine::Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
    }
}

TEST_F(TemplateContentTest, StorageFindsEveryEffectAndPet) {
    // Constructed directly and not through the engine's scene list, so there is nothing to unload
    // afterwards. Init is called by hand to fill the storage from the catalogue and the template
    // library.
    engine::Scene scene("storage", -1);
    TemplateStorage& storage = scene.CreateObject("Storage").AddComponent<TemplateStorage>();
    CatalogueError error;
    ASSERT_TRUE(storage.Init(*content.catalogues->storageContent, *content.templates, "TemplateStorage.json", error))
        << error.ToString();
    ASSERT_EQ(storage.Pets.size(), 6u);
    for (const auto& pet : storage.Pets) {
        ASSERT_NE(pet.Get(), nullptr);
        const auto* animator = pet->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->HasParameter(engine::Animator::StringToHash("Run")));
        EXPECT_TRUE(animator->HasParameter(engine::Animator::StringToHash("Action")));
    }
    // The loop holds pointers to the storage's fields, so effect->Get() reads the stored reference
    // and (*effect)-> reaches the object behind it.
    for (const auto* effect : {&storage.FxCartoon, &storage.FxTeleport, &storage.FxSlow, &storage.FxSword,
                               &storage.FxFlame, &storage.FxLoot, &storage.FxSpeedup}) {
        ASSERT_NE(effect->Get(), nullptr);
        EXPECT_NE((*effect)->GetComponent<engine::ParticleSystem>(), nullptr) << (*effect)->name();
    }
    // The aura's children are systems too: the racer tints them all.
    const GameObject& loot = *storage.FxLoot;
    ASSERT_GT(loot.transform().childCount(), 0);
    for (int i = 0; i < loot.transform().childCount(); ++i)
        EXPECT_NE(loot.transform().GetChild(i)->gameObject().GetComponent<engine::ParticleSystem>(), nullptr);
}

TEST_F(TemplateContentTest, LanePiecesAreDetectionVolumes) {
    for (const char* kind : {"Water", "Abyss", "Wall", "HighWall"})
        for (const char* position : {"First", "Middle", "Last"}) {
            // Four kinds times three positions give twelve templates, such as
            // Lanes/HighWall/First.
            const std::string name = std::string("Lanes/") + kind + "/" + position;
            SCOPED_TRACE(name);
            const GameObject& piece = Template(name);
            EXPECT_TRUE(piece.CompareTag("TrapDetect"));
            const auto* detect = piece.GetComponent<engine::BoxCollider>();
            ASSERT_NE(detect, nullptr);
            EXPECT_TRUE(detect->isTrigger());
        }
    const GameObject& exit = Template("Lanes/ExitTrap");
    EXPECT_TRUE(exit.CompareTag("ExitTrap"));
    ASSERT_GT(exit.transform().childCount(), 0);
    // The position counts as well as the name: Point has to be the first child.
    EXPECT_EQ(exit.transform().GetChild(0)->gameObject().name(), "Point");
    const GameObject& wall = Template("Lanes/Parts/BrickWall");
    const auto* bricks = wall.GetComponent<PieceWall>();
    ASSERT_NE(bricks, nullptr);
    EXPECT_EQ(bricks->PieceWallControll.Get(), wall.GetComponent<PieceWallControll>());
    ASSERT_FALSE(bricks->listPieceWall.empty());
    // Kinematic bricks hold the wall up until something frees them; the punch test takes this as
    // its starting state.
    for (const auto& brick : bricks->listPieceWall) EXPECT_TRUE(brick->isKinematic());
}

// A high wall lane's face and top, met by a racer of either size on its body's volume: the top
// is out of reach from the ground, reached by a climber leaving the face, and by the bat form
// climbing its rope one step back from the face.
TEST_F(TemplateContentTest, AHighWallsTopIsReachedOnlyByClimbing) {
    struct Span {
        float lo, hi;
        // Strict comparisons, so spans that merely touch do not overlap: 0 to 1 and 1 to 2 give
        // false, since 1 < 1 fails.
        bool Overlaps(const Span& o) const { return lo < o.hi && o.lo < hi; }
    };
    // A piece's detection volume along y and z, the piece `offset` metres down the lane.
    auto detection = [&](const std::string& name, float offset, Span& y, Span& z) {
        const auto* box = Template(name).GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << name;
        const engine::Vec3 c = box->shape().center, size = box->size();
        // Centre and half the size give both ends of the volume. With a centre at z 2, a depth of
        // 4 and an offset of 4, z runs from 4 to 8.
        y = {c.y - size.y / 2, c.y + size.y / 2};
        z = {offset + c.z - size.z / 2, offset + c.z + size.z / 2};
    };
    Span faceY{}, faceZ{}, topY{}, topZ{};
    detection("Lanes/HighWall/First", 0.0f, faceY, faceZ);
    detection("Lanes/HighWall/Middle", 4.0f, topY, topZ);  // the next piece, a piece's length on
    const auto* body = Template(content.catalogues->dataGame->Player_Template).GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    constexpr float kBatStepBack = 1.0f;
    // Both ends of the size range are tried, because height and radius grow with the scale: the
    // small racer has the shorter reach, the large one comes closer to touching the top from the
    // ground.
    for (const float scale : {1.0f, content.catalogues->dataGame->Max_Scale}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const float height = body->height() * scale, radius = body->radius() * scale;
        EXPECT_LT(height, topY.lo) << "standing on the ground, a racer touches the top";
        // Stopped just inside the face's volume, then climbing straight up until it leaves it.
        const float atFace = faceZ.lo - radius + 0.05f;
        const Span climbingZ{atFace - radius, atFace + radius};
        // The climber leaves the face when its feet pass the upper edge, so its body then spans
        // one body height from there. To reach the top it must overlap it in both y and z.
        const Span leavingFace{faceY.hi, faceY.hi + height};
        EXPECT_TRUE(climbingZ.Overlaps(faceZ));
        EXPECT_TRUE(leavingFace.Overlaps(topY) && climbingZ.Overlaps(topZ)) << "the climber misses the top";
        // In the same example the bat form spans -1.95 to -0.95, so the top's volume has to start
        // before -0.95, well in front of the face. Only z is compared, as the height was covered
        // above.
        const Span onRopeZ{atFace - kBatStepBack - radius, atFace - kBatStepBack + radius};
        EXPECT_TRUE(onRopeZ.Overlaps(topZ)) << "the bat form's rope climb misses the top";
    }
}

TEST_F(TemplateContentTest, PickUpsAndHazardsAreTaggedTriggers) {
    for (const char* name : {"PickUps/SpeedUp", "PickUps/SpeedDown", "PickUps/Sword", "Hazards/Banana", "Hazards/Pond",
                             "Hazards/Wind"}) {
        SCOPED_TRACE(name);
        const GameObject& item = Template(name);
        // The tag is the part after the slash: in PickUps/SpeedUp the slash is at index 7, so the
        // text from index 8 on is SpeedUp.
        const std::string tag = std::string(name).substr(std::string(name).find('/') + 1);
        EXPECT_TRUE(item.CompareTag(tag));
        const auto* volume = item.GetComponent<engine::Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
    }
}

TEST_F(TemplateContentTest, BossAndEndWall) {
    const GameObject& boss = Template("Boss");
    EXPECT_TRUE(boss.CompareTag("Boss"));
    const auto* control = boss.GetComponent<BossControll>();
    ASSERT_NE(control, nullptr);
    ASSERT_FALSE(control->RigidbodiesRagdoll.empty());
    // The hips reference and the first ragdoll body must be the same object, so the list has to
    // begin with the root part.
    EXPECT_EQ(control->Hips.Get(), &control->RigidbodiesRagdoll[0]->transform());
    EXPECT_EQ(control->animator.Get(), boss.GetComponent<engine::Animator>());
    ASSERT_FALSE(control->hero.empty());
    // idHero serves as an index into hero, so it has to stay below the size of that list.
    EXPECT_LT(control->idHero, static_cast<int>(control->hero.size()));
    for (const char* parameter : {"PunchBoxing", "Punch1Boxing", "Punch2Boxing", "Punch3Boxing", "Punch4Boxing", "Hit",
                                  "Hit1", "Win"})
        EXPECT_TRUE(control->animator->HasParameter(engine::Animator::StringToHash(parameter))) << parameter;
    for (const char* fistTag : {"BossLeftHand", "BossRightHand"}) {
        std::vector<const GameObject*> fists;
        Tagged(boss, fistTag, fists);
        EXPECT_EQ(fists.size(), 1u) << fistTag;
    }
    const auto* volume = boss.GetComponent<engine::Collider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());

    const auto* wall = Template("WallEndGame").GetComponent<WallEndGame>();
    ASSERT_NE(wall, nullptr);
    // At least five sections are required; more are allowed, and the loop below checks whatever is
    // there.
    ASSERT_GE(wall->List_WallEndGame.size(), 5u);
    for (const auto& section : wall->List_WallEndGame) {
        ASSERT_NE(section.Get(), nullptr);
        EXPECT_FALSE(section->listPieceWall.empty());
        // Each section must refer to the controller on its own object; one copied from a neighbour
        // would tie two sections together.
        EXPECT_EQ(section->PieceWallControll.Get(), section->gameObject().GetComponent<PieceWallControll>());
    }
}

}  // namespace
