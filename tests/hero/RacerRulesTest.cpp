// The rules the hero shares with the bots, driven through the hero: forms at lanes, icons and
// size, pick-ups, knock-out and respawn, and the body's contact dispatch.
#include <array>
#include <optional>

#include "bots/BotControll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "hero/CharacterCollision.h"
#include "engine/render/TextMesh.h"
#include "hero/CharacterControll.h"
#include "hero/Ui_LootControll.h"
#include "obstacles/EachTrapControll.h"
#include "obstacles/TrapControll.h"
#include "tests/hero/HeroFixture.h"

namespace {

// One form that gets across a lane, with the state whose name the last "ability" event must carry.
struct Crossing {
    TypeHuman form;
    characterState ability;
    // Icons paid by the end of the ability's first 0.9 s at a piece costing 2.
    int paid;
};

// Per lane kind, the forms that cross it; every other form is knocked out at the lane's entry
// (wall) or its first piece.
const std::array<std::vector<Crossing>, 4> kCrossings = {{
    {{TypeHuman::Aqua_Man, characterState::Swim, 0},
     {TypeHuman::King_Shark, characterState::SwimKingShark, 0},
     {TypeHuman::Frozen_Man, characterState::FrozenMan, 2}},
    {{TypeHuman::Super_Man, characterState::Fly, 0},
     {TypeHuman::Iron_Man, characterState::FlyIronMan, 0},
     {TypeHuman::Doctor_Strange, characterState::FlyDoctorStrange, 0}},
    {{TypeHuman::Hulk, characterState::Punch, 2},
     {TypeHuman::Rock_Man, characterState::PunchRockMan, 2},
     {TypeHuman::Thor, characterState::AttackThor, 2}},
    // Climbs pay when they end (leaving the piece), not while climbing.
    {{TypeHuman::Spider_Man, characterState::Climb, 0},
     {TypeHuman::Bat_Man, characterState::ClimbBatMan, 0},
     {TypeHuman::Back_Panther, characterState::ClimbBlackPanther, 0}},
}};

// The parameter is the lane kind and the form, both as plain integers that the test casts back to
// their enums.
class FormAtLaneTest : public HeroTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Runs one pair of kind and form through a lane costing 2, starting with 5 icons. A listed form
// must end on the bridge with its ability announced: Hulk at a wall pays 2 and keeps 3, Spider_Man
// on a high wall still holds all 5. An unlisted form must be down with no icons left.
TEST_P(FormAtLaneTest, PassesPaysAndRunsItsAbilityOrIsKnockedOut) {
    const auto kind = static_cast<typeTrap>(std::get<0>(GetParam()));
    const auto form = static_cast<TypeHuman>(std::get<1>(GetParam()));
    std::optional<Crossing> expected;
    // The rows are picked by the enum's integer value, so they have to stay in the order of
    // typeTrap. If no row entry matches, expected stays empty, which means a knock-out.
    for (const Crossing& c : kCrossings[static_cast<std::size_t>(kind)])
        if (c.form == form) expected = c;

    EventLog events;
    hero->TypeHuman = form;
    hero->HasIcon = 5;
    hero->WhenEnterTrap(MakeLane(kind, 2));
    Step();
    // A form that fails at a wall is already out from the entry, yet lane_failed is expected once,
    // so reaching the piece afterwards must not report a second failure.
    hero->WhenDetectTrap(Piece(0));
    // Short enough that a knocked-out hero is still down when isDie is read; the respawn test
    // below finds it up again after 1.1 s.
    StepSeconds(0.9f);

    if (expected) {
        EXPECT_TRUE(hero->OnBridge);
        EXPECT_FALSE(hero->isDie);
        EXPECT_EQ(events.Last("ability", "which"), ToString(expected->ability));
        EXPECT_EQ(5 - hero->HasIcon, expected->paid);
    } else {
        EXPECT_FALSE(hero->OnBridge);
        EXPECT_TRUE(hero->isDie) << "a form that does not pass is knocked out";
        EXPECT_EQ(events.Count("ability"), 0);
        EXPECT_EQ(events.Count("lane_failed"), 1);
        EXPECT_EQ(hero->HasIcon, 0);
    }
}

// 4 kinds by 13 forms gives 52 cases. A new kind or form needs its range widened here, or it goes
// untested.
INSTANTIATE_TEST_SUITE_P(EveryFormEveryKind, FormAtLaneTest,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::Range(0, 13)),
                         [](const auto& info) {
                             return std::string(ToString(static_cast<typeTrap>(std::get<0>(info.param)))) + "_" +
                                    std::string(ToString(static_cast<TypeHuman>(std::get<1>(info.param))));
                         });

// Coming in along the line between two lanes touches both entries: the first lane taken stays
// the racer's lane. A climber that takes an abyss lane falls there instead of climbing the high
// wall beside it (taking both left it climbing on the spot for ever).
TEST_F(HeroTest, TheFirstOfTwoNeighbouringLanesEnteredIsTheLane) {
    EventLog events;
    hero->TypeHuman = TypeHuman::Spider_Man;
    hero->HasIcon = 5;
    TrapControll& abyss = MakeLane(typeTrap::Abyss, 2);
    TrapControll& wall = MakeLane(typeTrap::HighWall, 2);
    hero->WhenEnterTrap(abyss);
    hero->WhenEnterTrap(wall);
    // The second entry must leave no trace: the lane pointer still names the abyss, and only one
    // lane_entered went out.
    EXPECT_EQ(hero->TrapControll.Get(), &abyss);
    EXPECT_EQ(events.Count("lane_entered"), 1);
    Step();
    hero->WhenDetectTrap(Piece(0));
    StepSeconds(0.9f);
    EXPECT_TRUE(hero->isDie) << "the abyss lane's rule holds";
    EXPECT_EQ(events.Count("lane_failed"), 1);
    EXPECT_EQ(events.Count("ability"), 0);
}

using IconTest = HeroTest;

// Each icon adds 0.25 to a scale of 1 until it reaches 2.0 at the fourth. The fifth leaves the
// size alone and goes to number_Icon_After_Max_Scale instead, while HasIcon counts all five. The
// carrying limit is set to 10 so that it refuses none of them, and the form changes only with the
// first.
TEST_F(IconTest, GrowsByStepsUpToTheLimitThenCountsAboveIt) {
    hero->Max_Icon_In_Player = 10;
    EventLog events;
    const std::array<float, 5> sizes = {1.25f, 1.5f, 1.75f, 2.0f, 2.0f};
    for (float size : sizes) {
        hero->CompareTag_Icon(hero->DataGame->Tag_Hero_Follow_Enum[6], MakeIcon(TypeHuman::Hulk));
        StepSeconds(0.2f);
        EXPECT_FLOAT_EQ(hero->transform().localScale().x, size);
    }
    EXPECT_EQ(hero->TypeHuman, TypeHuman::Hulk);
    EXPECT_EQ(hero->HasIcon, 5);
    EXPECT_EQ(hero->number_Icon_After_Max_Scale, 1);
    EXPECT_EQ(events.Count("icon_taken"), 5);
    EXPECT_EQ(events.Count("form_changed"), 1);
    EXPECT_EQ(events.Last("icon_taken", "count"), "5");
}

// With a limit of 2, the first Hulk icon fixes the form, so the Thor icon is refused although
// there is still room. The second Hulk icon fills the limit and the third is refused for that
// reason alone. A refused icon stays active, which is how the test tells it from a taken one.
TEST_F(IconTest, OtherFormsAndIconsAboveTheStageLimitStayOnTheGround) {
    hero->Max_Icon_In_Player = 2;
    hero->CompareTag_Icon(hero->DataGame->Tag_Hero_Follow_Enum[6], MakeIcon(TypeHuman::Hulk));
    engine::GameObject& thor = MakeIcon(TypeHuman::Thor);
    hero->CompareTag_Icon(thor.tag(), thor);
    EXPECT_TRUE(thor.activeSelf());
    hero->CompareTag_Icon(hero->DataGame->Tag_Hero_Follow_Enum[6], MakeIcon(TypeHuman::Hulk));
    engine::GameObject& third = MakeIcon(TypeHuman::Hulk);
    hero->CompareTag_Icon(third.tag(), third);
    EXPECT_TRUE(third.activeSelf());
    EXPECT_EQ(hero->HasIcon, 2);
}

// Of the 3 icons paid, 2 come from above the size limit and cost no size; the remaining one takes
// a single step, from 2.0 to 1.75.
TEST_F(IconTest, PayingAboveTheLimitShrinksOnlyByTheIconsBelowIt) {
    hero->TypeHuman = TypeHuman::Hulk;
    hero->HasIcon = 8;
    hero->transform().SetLocalScale(engine::Vec3(2.0f));
    hero->number_Icon_After_Max_Scale = 2;
    hero->Descreate_Hero(3);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(hero->transform().localScale().x, 1.75f);
    // The whole price comes off this counter, 2 - 3 = -1, and it is not held at zero.
    EXPECT_EQ(hero->number_Icon_After_Max_Scale, -1);
    EXPECT_EQ(hero->HasIcon, 5);

    // All icons above the limit: the size stays.
    hero->number_Icon_After_Max_Scale = 4;
    // Now 4 icons are above the limit and 3 are paid, so 1 is left above it.
    hero->Descreate_Hero(3);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(hero->transform().localScale().x, 1.75f);
    EXPECT_EQ(hero->number_Icon_After_Max_Scale, 1);
}

// Paying the last icon returns the hero to TypeOwner, not to a fixed form. Size and models are
// read with no frame stepped in between, so the fallback has to be complete when Descreate_Hero
// returns.
TEST_F(IconTest, PayingEverythingFallsBackToTheBaseForm) {
    hero->TypeOwner = TypeHuman::Thor;
    hero->TypeHuman = TypeHuman::Hulk;
    hero->HasIcon = 2;
    hero->transform().SetLocalScale(engine::Vec3(1.5f));
    EventLog events;
    hero->Descreate_Hero(2);
    EXPECT_EQ(hero->HasIcon, 0);
    EXPECT_EQ(hero->TypeHuman, TypeHuman::Thor);
    EXPECT_FLOAT_EQ(hero->transform().localScale().x, 1.0f);
    // Heros is indexed by the form's value; the old model must be switched off as well as the new
    // one on, or both would show.
    EXPECT_TRUE(hero->Heros[static_cast<std::size_t>(TypeHuman::Thor)]->activeSelf());
    EXPECT_FALSE(hero->Heros[static_cast<std::size_t>(TypeHuman::Hulk)]->activeSelf());
    EXPECT_EQ(events.Last("form_changed", "form"), "Thor");
}

// The hero is doubled in size and turned by 90 degrees first, so a counter that merely inherited
// its transform would show up here with size 2 and a yaw of 90.
TEST_F(IconTest, CounterShowsTheCountUprightAtUnitWorldSize) {
    hero->HasIcon = 3;
    hero->transform().SetLocalScale(engine::Vec3(2.0f));
    hero->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Step(2);
    const Ui_LootControll& counter = *hero->Ui_LootControll;
    EXPECT_EQ(counter.textMesh->text(), "X3");
    EXPECT_NEAR(counter.transform().lossyScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(counter.transform().eulerAngles().y, 0.0f, 1e-3f);
}

using PickUpTest = HeroTest;

// Each pick-up multiplies the current speed by 1.5: 10, 15, 22.5. The second starts 1 s after the
// first, and at 3.1 s the first has run out and set the speed back to 10, taking the second's
// factor with it. When the second runs out later, the speed must still be 10.
TEST_F(PickUpTest, SpeedFactorsStackAndTheFirstToEndRestoresTheBase) {
    Step();
    ASSERT_FLOAT_EQ(hero->speed, 10.0f);
    hero->SpeedUp();
    EXPECT_FLOAT_EQ(hero->speed, 15.0f);
    StepSeconds(1.0f);
    hero->SpeedUp();
    EXPECT_FLOAT_EQ(hero->speed, 22.5f);
    StepSeconds(2.1f);
    EXPECT_FLOAT_EQ(hero->speed, 10.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(hero->speed, 10.0f);
}

using KnockOutTest = HeroTest;

// Icons and form are lost as soon as Die is called; the move comes later, with the respawn. The
// hero falls at (4, 0, 55) and must stand at (0, 1, 40) afterwards. lv is kept, so it stays in its
// stage, while isChoose_First_Icon is cleared.
TEST_F(KnockOutTest, RespawnsAtItsStagesStartLineInItsBaseForm) {
    hero->TypeOwner = TypeHuman::Thor;
    hero->TypeHuman = TypeHuman::Hulk;
    hero->HasIcon = 3;
    hero->lv = 2;
    hero->isChoose_First_Icon = true;
    hero->transform().SetPosition({4.0f, 0.0f, 55.0f});
    EventLog events;
    hero->Die();
    EXPECT_TRUE(hero->isDie);
    EXPECT_EQ(hero->HasIcon, 0);
    EXPECT_EQ(hero->TypeHuman, TypeHuman::Thor);
    StepSeconds(1.1f);
    EXPECT_FALSE(hero->isDie);
    const engine::Vec3 at = hero->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 1.0f);
    EXPECT_FLOAT_EQ(at.z, 40.0f);
    EXPECT_FALSE(hero->isChoose_First_Icon);
    EXPECT_EQ(hero->lv, 2);
    EXPECT_EQ(events.Count("knocked_out"), 1);
    EXPECT_EQ(events.Count("respawned"), 1);
    EXPECT_EQ(events.Last("respawned", "form"), "Thor");
}

TEST_F(KnockOutTest, BumpRuleSwordFirstThenIcons) {
    engine::GameObject& botObject = scene->CreateObject("Bot");
    BotControll& bot = botObject.AddComponent<BotControll>();
    struct Case {
        bool heroSword, botSword;
        int heroIcons, botIcons;
        bool heroOut;
    };
    // Equal icons without swords spare the hero, and one icon fewer puts it out. Two swords put it
    // out even at 9 icons to 0, and a sword of its own alone saves it at 0 to 5.
    for (const Case& c : {Case{false, false, 3, 3, false}, Case{true, true, 9, 0, true}, Case{false, false, 1, 2, true},
                          Case{true, false, 0, 5, false}}) {
        hero->hasWeapon = c.heroSword;
        bot.hasWeapon = c.botSword;
        hero->HasIcon = c.heroIcons;
        bot.HasIcon = c.botIcons;
        EXPECT_EQ(hero->LosesBumpAgainst(bot), c.heroOut);
    }
}

// A hazard lets go of the hero 1.5 s after it walked off standing, 3 s after it left still down.
TEST_F(KnockOutTest, AHazardLetsGoAtItsReleaseTimeAfterLeaving) {
    struct Case {
        float downBeforeLeaving;  // seconds from the fall to leaving the hazard
        float release;            // seconds from leaving
    } cases[] = {{2.7f, 1.5f}, {0.2f, 3.0f}};
    // Both cases run on the same hero, so each must end with it free and standing before the next
    // fall.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        hero->EnterFallHazard("Banana");
        StepSeconds(c.downBeforeLeaving);
        // Checks that the hero is in the state the case is about: a release of 1.5 s belongs to
        // one already walking, 3 s to one still down. Otherwise the times below would prove
        // nothing.
        ASSERT_EQ(hero->CanMove, c.release < 2.0f);
        hero->LeaveFallHazard();
        // The two waits bracket the release from both sides: still held at 1.4 s and free at 1.6
        // s, or 2.9 s and 3.1 s in the second case.
        StepSeconds(c.release - 0.1f);
        EXPECT_TRUE(hero->isTrap);
        StepSeconds(0.2f);
        EXPECT_FALSE(hero->isTrap);
        StepSeconds(3.0f);  // up again before the next case
    }
}

using ContactTest = HeroTest;

// Calls the body's contact handlers by hand, in the order of a run, and checks each through the
// hero's state or the events it emits. The steps build on one another: the lane has to be entered
// before its pieces are detected, and it is left only near the end.
TEST_F(ContactTest, EveryContactKindReachesTheHeroOnce) {
    CharacterCollision& body = hero->gameObject().AddComponent<CharacterCollision>();
    body.CharacterControll = hero;
    hero->TypeHuman = TypeHuman::Aqua_Man;
    hero->HasIcon = 5;
    hero->isChoose_First_Icon = true;
    // Room for the icon taken below, on top of the 5 already held.
    hero->Max_Icon_In_Player = 10;
    TrapControll& water = MakeLane(typeTrap::Water, 1);
    water.gameObject().AddComponent<engine::BoxCollider>();
    auto tagged = [&](const char* tag) -> engine::GameObject& {
        engine::GameObject& o = scene->CreateObject(tag);
        o.SetTag(tag);
        return o;
    };
    engine::GameObject& exit = tagged("ExitTrap");
    scene->CreateObject("Point", &exit.transform());
    engine::GameObject& speedUp = tagged("SpeedUp");
    engine::GameObject& banana = tagged("Banana");
    engine::GameObject& pond = tagged("Pond");
    engine::GameObject& botObject = tagged("Bot");
    botObject.AddComponent<BotControll>();
    Step();
    // Created after the setup frame, so the counts hold only what the contacts cause.
    EventLog events;

    body.OnTriggerEnter(MakeIcon(TypeHuman::Aqua_Man));
    EXPECT_EQ(events.Count("icon_taken"), 1);

    body.OnTriggerEnter(water.gameObject());
    EXPECT_EQ(events.Count("lane_entered"), 1);
    EXPECT_TRUE(hero->OnBridge);

    body.OnTriggerStay(Piece(0).gameObject());
    body.OnTriggerStay(Piece(1).gameObject());
    EXPECT_EQ(hero->EachTrapControll.Get(), &Piece(0)) << "detection stays armed inside a volume";
    // The first piece is held until it is left; only then can a stay in the second one replace it.
    body.OnTriggerExit(Piece(0).gameObject());
    body.OnTriggerStay(Piece(1).gameObject());
    EXPECT_EQ(hero->EachTrapControll.Get(), &Piece(1));

    body.OnTriggerEnter(exit);
    EXPECT_EQ(hero->CharacterFSM->CurrentState(), characterState::Idle);

    body.OnTriggerEnter(speedUp);
    EXPECT_EQ(events.Count("pickup"), 1);
    EXPECT_FALSE(speedUp.activeSelf());
    EXPECT_FLOAT_EQ(hero->speed, 15.0f);

    body.OnTriggerEnter(banana);
    body.OnTriggerEnter(pond);
    EXPECT_EQ(events.Count("hazard"), 1) << "a hazard while caught is ignored";
    EXPECT_TRUE(hero->isTrap);
    body.OnTriggerExit(banana);

    body.OnCollisionEnter(botObject);
    EXPECT_EQ(events.Count("bump"), 1);

    // Made solid first, so the check can only pass if OnCollisionExit turned the collider back
    // into a trigger.
    water.GetComponent<engine::Collider>()->SetTrigger(false);
    body.OnCollisionExit(water.gameObject());
    EXPECT_TRUE(water.GetComponent<engine::Collider>()->isTrigger());

    body.OnTriggerExit(water.gameObject());
    EXPECT_FALSE(hero->OnBridge);

    // Long enough for the pick-up to return and for the hazard left above to let go, which takes
    // at most about 3 s.
    StepSeconds(7.0f);
    EXPECT_TRUE(speedUp.activeSelf()) << "a pick-up comes back";
    EXPECT_FALSE(hero->isTrap);
}

}  // namespace
