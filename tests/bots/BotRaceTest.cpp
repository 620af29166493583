// Bots in the race: walking to their targets around others, bumps, pick-ups and hazards,
// knock-outs on lanes and respawn, the top of a high wall, the next stage and the race's end.
#include "bots/BotCollision.h"
#include "bots/BotControll.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "framework/LevelResult.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "hero/CharacterControll.h"
#include "hero/IconControll.h"
#include "obstacles/EachTrapControll.h"
#include "obstacles/TrapControll.h"
#include "tests/bots/BotFixture.h"
#include "ui/UiLose.h"

namespace {

// Distance on the ground plane. Height is left out, so a body standing slightly above the floor
// still counts as having reached a target at y = 0; (0, 1, 0) to (3, 0, 4) gives 5.
float Flat(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

using BotWalkTest = BotTest;

TEST_F(BotWalkTest, WalksAroundABotStandingInItsWayAndTakesTheIcon) {
    BotControll& bot = MakeBot(0);
    BotControll& blocker = MakeBot(2);
    // The blocker stands on the straight line from the bot to its icon.
    const engine::Vec3 start = bot.transform().position();
    const engine::Vec3 iconAt(start.x, 0.0f, start.z + 12.0f);
    blocker.transform().SetPosition({start.x, 0.0f, start.z + 6.0f});
    // The agent is warped to the point the transform was just given, so that both agree before
    // anyone walks. Stopping it afterwards keeps the obstacle in the way.
    blocker.NavAgent.Get()->Warp(blocker.transform().position());
    blocker.NavAgent.Get()->SetStopped(true);
    IconControll& icon = ShowIcon(0, TypeHuman::Hulk, iconAt.x, iconAt.z);
    // Form and icon must both be in place before Ingame, because the target is expected to be
    // chosen by the time that call returns.
    bot.TypeHuman = TypeHuman::Hulk;
    bot.Ingame();
    ASSERT_EQ(bot.Icon.Get(), &icon);
    float closest = 1e9f;
    // Brushing past the other body slows it down; it gets there all the same.
    for (int i = 0; i < 600; ++i) {
        Step();
        // The nearest approach is kept over the whole run, since the bot may take the icon and
        // move off again before the last step. The huge initial value is replaced on the first
        // step.
        closest = std::min(closest, Flat(bot.transform().position(), iconAt));
    }
    EXPECT_LT(closest, 1.5f) << "reached the icon past the standing bot";
    // The blocker stands 6 ahead of the start and the icon 12 ahead, so the bot has to end more
    // than 10 ahead. Stopping short behind the blocker would fail here.
    EXPECT_GT(bot.transform().position().z, blocker.transform().position().z + 4.0f);
}

TEST_F(BotWalkTest, AnIconTakenBySomebodyElseMakesItChooseAnother) {
    BotControll& bot = MakeBot(0);
    IconControll& first = ShowIcon(0, TypeHuman::Hulk, 8.0f, 30.0f);
    bot.TypeHuman = TypeHuman::Hulk;
    bot.Ingame();
    ASSERT_EQ(bot.Icon.Get(), &first);
    // Shown only after the first choice has been checked, so that the choice above had a single
    // candidate.
    IconControll& second = ShowIcon(0, TypeHuman::Hulk, -8.0f, 25.0f);
    // Taken: the icon shows no form and leaves its group.
    first.typeIcon = TypeHuman::Human;
    segments.front()->List_inMap_Icon[0].erase(segments.front()->List_inMap_Icon[0].begin());
    Step();
    EXPECT_EQ(bot.Icon.Get(), &second);
    EXPECT_EQ(State(bot), BotState::FindIcon);
    StepSeconds(1.0f);
    // A comparison of the two distances, not a fixed distance, so the test doesn't depend on how
    // far the bot walks in one second.
    EXPECT_LT(Flat(bot.transform().position(), {-8.0f, 0.0f, 25.0f}),
              Flat(bot.transform().position(), {8.0f, 0.0f, 30.0f}));
}

using BotContactTest = BotTest;

TEST_F(BotContactTest, AStrongerChaserStaysUpAndEndsItsChaseTheWeakerIsThrown) {
    BotControll& chaser = MakeBot(0);
    BotControll& weak = MakeBot(2);
    chaser.HasIcon = 4;
    weak.HasIcon = 1;
    chaser.ChageState(BotState::FindPlayer);
    EventLog events;
    // The contact is played from both sides, each bot running its own check against the other.
    // With 4 icons against 1, the chaser's call leaves it standing and turns it to GoBridge, and
    // after the second call the weaker bot is down.
    chaser.CheckVachamBot(weak);
    weak.CheckVachamBot(chaser);
    EXPECT_FALSE(chaser.isDie);
    EXPECT_EQ(State(chaser), BotState::GoBridge);
    EXPECT_TRUE(weak.isDie);
    // The weaker bot was made for slot 2 but is logged as bot1, so a racer's name can't be read as
    // its slot number.
    EXPECT_EQ(events.Last("knocked_out", "racer"), "bot1");
    EXPECT_EQ(events.Last("knocked_out", "cause"), "bump");

}

TEST_F(BotContactTest, TwoArmedBotsBothGoDownEqualOnesStayUpAndTheSlideStops) {
    BotControll& a = MakeBot(0);
    BotControll& b = MakeBot(2);
    a.hasWeapon = b.hasWeapon = true;
    a.CheckVachamBot(b);
    // By now the first bot may already be down. The second check must still count it as armed,
    // otherwise the outcome would depend on which side is called first.
    b.CheckVachamBot(a);
    EXPECT_TRUE(a.isDie);
    EXPECT_TRUE(b.isDie) << "judged as they met, though the other went down first";
    StepSeconds(1.1f);
    // The second half needs both bots on their feet again. It stops here if 1.1 s was not enough,
    // because a bot still down would make the equal-icons check meaningless.
    ASSERT_FALSE(a.isDie || b.isDie);
    a.hasWeapon = b.hasWeapon = false;
    a.HasIcon = 2;
    hero->HasIcon = 2;
    // The slide is set by hand to give the contact something to stop. Velocity is later compared
    // exactly, so it has to be set to zero and not merely fade toward it.
    a.Rigidbody.Get()->SetVelocity({3.0f, 0.0f, 0.0f});
    a.CheckVacham(*hero);
    EXPECT_FALSE(a.isDie) << "equal icons: nobody down";
    StepSeconds(0.35f);
    EXPECT_EQ(a.Rigidbody.Get()->velocity(), engine::Vec3(0.0f));
}

TEST_F(BotContactTest, SpeedPickUpsActOnTheAgentAndTheFirstToEndRestoresItsStartSpeed) {
    BotControll& bot = MakeBot(0);
    engine::NavAgent& agent = *bot.NavAgent.Get();
    ASSERT_FLOAT_EQ(bot.speed_Save, 7.0f);
    bot.SpeedUp();
    StepSeconds(1.0f);
    bot.SpeedDown();
    // The two effects multiply while they overlap: 7 × 1.5 × 0.5 = 5.25.
    EXPECT_FLOAT_EQ(agent.speed(), 7.0f * 1.5f * 0.5f);
    StepSeconds(2.1f);
    // It is now 3.1 s since the speed-up and 2.1 s since the slow-down. The speed is back at the
    // saved 7, not at the 3.5 that undoing only the first factor would leave.
    EXPECT_FLOAT_EQ(agent.speed(), 7.0f);
    StepSeconds(1.0f);
    // Now 3.1 s have passed since the slow-down too. Its end must set the saved speed again;
    // dividing by its own factor would give 14.
    EXPECT_FLOAT_EQ(agent.speed(), 7.0f);
}

TEST_F(BotContactTest, ABananaStopsTheBotWhichWalksOnAfterTwoAndAHalfSeconds) {
    BotControll& bot = MakeBot(0);
    ShowIcon(0, TypeHuman::Hulk, 10.0f, 40.0f);
    bot.Ingame();
    StepSeconds(0.5f);
    bot.EnterFallHazard("Banana");
    EXPECT_TRUE(bot.isTrap);
    StepSeconds(0.5f);
    // The resting place is noted half a second after the fall, so that movement left over from the
    // stop isn't counted.
    const engine::Vec3 down = bot.transform().position();
    StepSeconds(1.9f);
    // This is 2.4 s after the fall, just inside the 2.5 s stop. The next check comes at 3.4 s,
    // which leaves about 0.9 s of walking to cover more than 2 units.
    EXPECT_LT(Flat(bot.transform().position(), down), 0.5f) << "stopped while down";
    StepSeconds(1.0f);
    EXPECT_GT(Flat(bot.transform().position(), down), 2.0f) << "walks on toward its destination";
    // Walking again and being caught are separate: isTrap is still set although the bot has moved
    // on. Its release is timed from this call, and the checks at 1.4 s and 1.6 s bracket the 1.5
    // s.
    bot.LeaveFallHazard();
    StepSeconds(1.4f);
    EXPECT_TRUE(bot.isTrap) << "still caught 1.4 s after leaving";
    StepSeconds(0.2f);
    EXPECT_FALSE(bot.isTrap) << "released 1.5 s after leaving, CanMove being true";
}

using BotKnockOutTest = BotTest;

TEST_F(BotKnockOutTest, KnockedOutOnALaneItRespawnsOnItsStageAndHuntsAgain) {
    BotControll& bot = MakeBot(0);
    ShowIcon(0, TypeHuman::Hulk, 5.0f, 10.0f);
    // The form expected after the respawn. It differs from the Hulk form set next, so the later
    // check shows that the borrowed form was dropped.
    bot.TypeOwner = TypeHuman::Human;
    bot.TypeHuman = TypeHuman::Hulk;
    bot.HasIcon = 3;
    bot.Ingame();
    // The test places the bot in the lane and reports the entry itself, so nothing here relies on
    // the bot walking there.
    bot.transform().SetPosition({0.0f, 0.0f, 17.0f});
    bot.WhenEnterTrap(MakeLane(typeTrap::Water, 1));
    ASSERT_TRUE(bot.TrueBridge);
    ASSERT_FALSE(bot.NavAgent.Get()->enabled()) << "the agent is off inside a lane";
    // Opened after the lane has been entered, so the respawn count covers only what follows.
    EventLog events;
    Step();
    bot.WhenDetectTrap(Piece(0));
    StepSeconds(0.3f);
    ASSERT_TRUE(bot.isDie) << "a Hulk falls into the water";
    EXPECT_EQ(State(bot), BotState::Idle);
    EXPECT_FALSE(bot.TrueBridge);
    EXPECT_EQ(bot.HasIcon, 0);
    StepSeconds(1.0f);
    EXPECT_FALSE(bot.isDie);
    EXPECT_EQ(bot.TypeHuman, TypeHuman::Human);
    // Stage 1, slot 0. The bot must come back at this point, not at z = 17 where it entered the
    // lane, and its agent must be on the mesh again or the hunt couldn't resume.
    const engine::Vec3 slot = level->GetPositonSqawn_Lv(1, 0);
    EXPECT_LT(Flat(bot.transform().position(), slot), 0.5f);
    EXPECT_TRUE(bot.NavAgent.Get()->enabled());
    EXPECT_TRUE(bot.NavAgent.Get()->isOnNavMesh());
    EXPECT_EQ(State(bot), BotState::FindIcon);
    EXPECT_EQ(events.Count("respawned"), 1);
    StepSeconds(1.0f);
    EXPECT_GT(Flat(bot.transform().position(), slot), 2.0f) << "walking to an icon again";
}

using BotLaneTest = BotTest;

TEST_F(BotLaneTest, AtTheTopOfAHighWallItStandsIsMovedOntoTheMarkerAndTheAgentFollows) {
    BotControll& bot = MakeBot(0);
    bot.Ingame();
    bot.TypeHuman = TypeHuman::Spider_Man;
    bot.HasIcon = 4;
    bot.transform().SetPosition({0.0f, 0.0f, 15.0f});
    bot.WhenEnterTrap(MakeLane(typeTrap::HighWall, 1));
    Step();
    // The third piece is reported directly, without the climb that would lead up to it. The state
    // is checked at once, the position only after a further 0.25 s.
    bot.WhenDetectTrap(Piece(2));
    EXPECT_EQ(State(bot), BotState::Idle);
    StepSeconds(0.25f);
    const engine::Vec3 marker = Piece(2).Point_Move->position();
    EXPECT_NEAR(bot.transform().position().z, marker.z, 1e-3f);

    // The race decided meanwhile: the bot stays where it is instead of winning again.
    level->Result = LevelResult::Lose;
    EventLog events;
    bot.Check_High_Wall();
    EXPECT_EQ(events.Count("race_decided"), 0);
}

TEST_F(BotLaneTest, TheNextStageWithAFullCountSkipsTheHuntAndTheRunStopsOnceTheRaceIsDecided) {
    BotControll& bot = MakeBot(0);
    bot.Ingame();
    // Stage 2's segment, as the list starts at stage 1. It is set before the lane is left because
    // the bot takes its new maximum from there: 4 icons held against a maximum of 4 is a full
    // count.
    segments[1]->Max_Icon = 4;
    bot.TypeHuman = TypeHuman::Aqua_Man;
    bot.HasIcon = 4;
    bot.transform().SetPosition({0.0f, 0.0f, 17.0f});
    TrapControll& water = MakeLane(typeTrap::Water, 0);
    bot.WhenEnterTrap(water);
    ASSERT_TRUE(bot.OnBridge);
    bot.transform().SetPosition({0.0f, 0.0f, 25.0f});
    // The rate is zeroed before ExitTrap, in which the next state is chosen, so that GoBridge is
    // the one expected outcome.
    tuning->Rate_Find_Player = 0.0f;
    bot.ExitTrap(water.gameObject());
    EXPECT_EQ(bot.lv, 2);
    EXPECT_EQ(bot.HasIcon_inMap, 0);
    EXPECT_EQ(bot.Max_Icon_In_Player, 4);
    EXPECT_EQ(State(bot), BotState::GoBridge) << "no icon hunt with a full count";
    EXPECT_TRUE(bot.NavAgent.Get()->enabled());

    // Run is entered by hand. One step with the race decided has to end it, and the state it ends
    // in is Die although nobody knocked the bot out.
    bot.ChageState(BotState::Run);
    level->Result = LevelResult::Win;
    Step();
    EXPECT_EQ(State(bot), BotState::Die) << "stops where it is";
}

using BotWinTest = BotTest;

TEST_F(BotWinTest, TheFirstBotOutOfTheLastStageWinsAndTheHeroLoses) {
    BotControll& first = MakeBot(0);
    BotControll& second = MakeBot(2);
    TrapControll& water = MakeLane(typeTrap::Water, 0);
    EventLog events;
    for (BotControll* bot : {&first, &second}) {
        bot->Ingame();
        // On the last stage, leaving the lane ends the race instead of leading to another stage.
        // Both bots get the same preparation, so only the order of the exits below separates them.
        bot->lv = level->Lv_Max;
        bot->TypeHuman = TypeHuman::Aqua_Man;
        bot->HasIcon = 2;
        bot->transform().SetPosition({0.0f, 0.0f, 17.0f});
        bot->WhenEnterTrap(water);
        bot->transform().SetPosition({0.0f, 0.0f, 25.0f});
    }
    first.ExitTrap(water.gameObject());
    // The race is already decided when this exit comes. It must not log a second decision or
    // replace the winner; the bot takes the losing pose and idles.
    second.ExitTrap(water.gameObject());
    EXPECT_EQ(level->Result, LevelResult::Lose);
    EXPECT_EQ(events.Count("race_decided"), 1);
    EXPECT_EQ(events.Last("race_decided", "winner"), "bot0");
    EXPECT_TRUE(first.Animator.Get()->GetBool("Win"));
    EXPECT_FLOAT_EQ(first.transform().localScale().x, 1.7f);
    EXPECT_TRUE(second.Animator.Get()->GetBool("Lose"));
    EXPECT_EQ(State(second), BotState::Idle);
    EXPECT_TRUE(hero->Animator.Get()->GetBool("Lose"));
}

TEST(UiLoseTest, EveryLossHidesTheReviveButtonAndOffersARetry) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("main");
    engine::GameObject& screen = scene.CreateObject("UiLose");
    UiLose& lose = screen.AddComponent<UiLose>();
    engine::GameObject& revive = scene.CreateObject("btnSkipLevel", &screen.transform());
    // No fixture is used here, so the screen's references are wired by hand. Both must be set
    // before SetWhenLose, which acts on the button and the caption.
    lose.btnSkipLevel = &revive.AddComponent<engine::Button>();
    engine::GameObject& caption = scene.CreateObject("text_btnRetry", &screen.transform());
    lose.text_btnRetry = &caption.AddComponent<engine::Text>();
    lose.SetWhenLose();
    EXPECT_FALSE(revive.activeSelf());
    EXPECT_EQ(lose.text_btnRetry.Get()->text, "Try again!!!");
}

}  // namespace
