// A bot's draws against the tuning rates, at the boundaries where a choice flips, and the
// decisions built on them.
#include "bots/BotControll.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "hero/CharacterControll.h"
#include "hero/IconControll.h"
#include "obstacles/TrapControll.h"
#include "tests/bots/BotFixture.h"

namespace {

// One row: the tuning rate, the number drawn against it and the answer the rule must give.
struct Draw {
    int rate;
    int a;
    bool yes;
};

// This comparison is strict: rate 30 accepts 29 but not 30, so even rate 100 fails on a draw of
// 100.
TEST(BotDrawTest, ChasingAfterTheIconsNeedsTheRateAboveTheDraw) {
    for (const Draw& d : {Draw{30, 29, true}, Draw{30, 30, false}, Draw{100, 99, true}, Draw{100, 100, false},
                          Draw{0, 1, false}})
        EXPECT_EQ(BotControll::ChasesAfterIcons(static_cast<float>(d.rate), d.a), d.yes) << d.rate << " vs " << d.a;
}

// Here equality passes, unlike the chase draw after the icons: rate 100 accepts a draw of 100, and
// rate 0 still refuses a draw of 1.
TEST(BotDrawTest, TheHeroIsTheChaseTargetWhenTheRateReachesTheDraw) {
    for (const Draw& d : {Draw{30, 30, true}, Draw{30, 31, false}, Draw{100, 100, true}, Draw{0, 1, false}})
        EXPECT_EQ(BotControll::PrefersHero(static_cast<float>(d.rate), d.a), d.yes) << d.rate << " vs " << d.a;
}

TEST(BotDrawTest, AnArmedBotBreaksOffWhenTheDrawIsAtMostTheRate) {
    for (const Draw& d : {Draw{0, 1, false}, Draw{30, 30, true}, Draw{30, 31, false}, Draw{100, 100, true}})
        EXPECT_EQ(BotControll::BreaksOffArmed(d.rate, d.a), d.yes) << d.rate << " vs " << d.a;
}

// The threshold is either the tuning rate or the one drawn for a bot behind the hero, so the rows
// also cover values from 80 to 89.
TEST(BotDrawTest, TheRightLaneIsTakenWhenTheDrawIsAtMostTheThreshold) {
    for (const Draw& d : {Draw{10, 10, true}, Draw{10, 11, false}, Draw{80, 80, true}, Draw{89, 90, false},
                          Draw{0, 1, false}})
        EXPECT_EQ(BotControll::TakesTrueLane(d.rate, d.a), d.yes) << d.rate << " vs " << d.a;
}

using BotDecisionTest = BotTest;

// The fixture's segment gives bounds 2 and 5, and the upper one is excluded, so a draw can be 2, 3
// or 4.
TEST_F(BotDecisionTest, IconCountDrawnFromMinUpToMaxExclusiveAndCappedByTheStageLimit) {
    BotControll& bot = MakeBot(0);
    bool seen[6] = {};
    for (int i = 0; i < 300; ++i) {
        bot.SetRadom_Number_Loot();
        // Both bounds are asserted before the count is used as an index into seen, so a wrong draw
        // stops the test instead of writing outside the array.
        ASSERT_GE(bot.Number_Loot_InMap, 2);
        ASSERT_LE(bot.Number_Loot_InMap, 4);
        seen[bot.Number_Loot_InMap] = true;
    }
    EXPECT_TRUE(seen[2] && seen[3] && seen[4]);
    // Equal bounds leave nothing between them once the upper one is excluded. The count must then
    // be the bound itself, 3.
    bot.MinFind_Icon = bot.MaxFind_Icon = 3;
    bot.SetRadom_Number_Loot();
    EXPECT_EQ(bot.Number_Loot_InMap, 3);

    // Drew 4, but the stage allows 3: the third icon ends the hunt.
    ShowIcon(0, TypeHuman::Hulk, 5.0f, 10.0f);
    bot.Ingame();
    bot.Number_Loot_InMap = 4;
    bot.Max_Icon_In_Player = 3;
    bot.HasIcon = 3;
    bot.HasIcon_inMap = 3;
    // With the hunt over, a chase rate of 0 leaves the lanes as the one possible next step.
    tuning->Rate_Find_Player = 0.0f;
    bot.Check_Random_Number_Loot();
    EXPECT_EQ(State(bot), BotState::GoBridge);
}

TEST_F(BotDecisionTest, HeadsForItsOwnFormsGroupWhenTheStageOffersIt) {
    BotControll& bot = MakeBot(0);
    ShowIcon(0, TypeHuman::Hulk, -5.0f, 10.0f);
    IconControll& aqua = ShowIcon(1, TypeHuman::Aqua_Man, 5.0f, 12.0f);
    bot.TypeHuman = TypeHuman::Aqua_Man;
    // One lucky pick among two groups would prove little. Twenty calls in a row must all land in
    // group 1, the index at which the fixture lists Aqua_Man.
    for (int i = 0; i < 20; ++i) {
        bot.FindIcon();
        EXPECT_EQ(bot.Index_of_List, 1);
        EXPECT_EQ(bot.Icon.Get(), &aqua);
    }
    // The destination is the icon's ground point at the height of the first start line.
    EXPECT_EQ(bot.Destination, engine::Vec3(5.0f, level->position_Spawn.front().y, 12.0f));
}

TEST_F(BotDecisionTest, AnEmptyGroupGoesStraightToTheChaseDraw) {
    BotControll& bot = MakeBot(0);
    bot.Ingame();
    EXPECT_EQ(State(bot), BotState::GoBridge) << "no icons at all, chase rate 0";
}

// The rate must be above the draw, so at rate 100 the draw of 100 alone leads to the lanes. That
// is about 10 of 1000 tries, and the bounds of 0 and 40 leave room for chance.
TEST_F(BotDecisionTest, CheckFindPlayerWithRateHundredStillGoesToTheLanesOnADrawOfHundred) {
    BotControll& bot = MakeBot(0);
    tuning->Rate_Find_Player = 100.0f;
    EventLog events;
    int lanes = 0;
    for (int i = 0; i < 1000; ++i) {
        bot.Check_Find_Player();
        const bool toLanes = State(bot) == BotState::GoBridge;
        lanes += toLanes;
        EXPECT_EQ(toLanes, events.Last("decision", "draw") == "100");
    }
    EXPECT_GT(lanes, 0);
    EXPECT_LT(lanes, 40);
}

// Find_Player's branches: (rate, hero on the bot's stage, other bots on it) → the target.
TEST_F(BotDecisionTest, ChaseTargetByRateHeroPlaceAndCandidates) {
    // One row of the table. In rows that end in GoBridge there is no target to check, so
    // targetIsHero is not read there.
    struct Case {
        float rate;
        bool heroHere;
        bool onRoster;
        BotState state;
        bool targetIsHero;
    };
    BotControll& bot = MakeBot(0);
    BotControll& other = MakeBot(2);
    other.HasIcon = 0;
    bot.HasIcon = 5;
    // Rate 100 prefers the hero and rate 0 another bot. A preferred hero on another stage gives
    // way to the roster, and with an empty roster to the lanes. With rate 0 and no bots, a hero on
    // the same stage still means the lanes, while a hero on another stage is taken as the target,
    // which the frame after the loop then drops.
    for (const Case& c : {Case{100.0f, true, true, BotState::FindPlayer, true},
                          Case{100.0f, false, true, BotState::FindPlayer, false},
                          Case{100.0f, false, false, BotState::GoBridge, true},
                          Case{0.0f, true, true, BotState::FindPlayer, false},
                          Case{0.0f, true, false, BotState::GoBridge, false},
                          Case{0.0f, false, false, BotState::FindPlayer, true}}) {
        tuning->Rate_Find_Player = c.rate;
        hero->lv = c.heroHere ? 1 : 2;
        level->Bots.clear();
        if (c.onRoster) {
            level->Bots.emplace_back(&bot);
            level->Bots.emplace_back(&other);
        }
        // Passing through Idle leaves the previous row's chase or lane walk, so every row makes
        // its choice on a fresh entry.
        bot.ChageState(BotState::Idle);
        bot.ChageState(BotState::FindPlayer);
        ASSERT_EQ(State(bot), c.state) << c.rate << c.heroHere << c.onRoster;
        if (c.state != BotState::FindPlayer) continue;
        EXPECT_EQ(bot.isFindPlayer, c.targetIsHero);
        EXPECT_TRUE(engine::IsRunning(bot.Cou_Find_Player));
        if (!c.targetIsHero) {
            EXPECT_TRUE(bot.TargetBot.Get() == &bot || bot.TargetBot.Get() == &other);
        }
    }
    // The last case: the hero is on another stage, so the first look at it gives up.
    Step();
    EXPECT_EQ(State(bot), BotState::GoBridge);
    EXPECT_FALSE(engine::IsRunning(bot.Cou_Find_Player)) << "leaving the chase stops its timer";
}

TEST_F(BotDecisionTest, AChaseEndsOnTheGiveUpTimerOrAnyGiveUpTest) {
    BotControll& bot = MakeBot(0);
    BotControll& target = MakeBot(2);
    tuning->Rate_Find_Player = 0.0f;
    level->Bots.clear();
    level->Bots.emplace_back(&target);
    // The target waits near the far end of the floor. At 7 units a second the bot covers at most
    // 35 units in the five seconds, so the timer ends this chase and not a meeting.
    target.transform().SetPosition({15.0f, 0.0f, 60.0f});
    // Warp brings the agent to the place the transform was just set to, so that the two agree on
    // where the bot stands.
    target.NavAgent.Get()->Warp(target.transform().position());
    bot.HasIcon = 3;
    target.HasIcon = 1;
    bot.ChageState(BotState::FindPlayer);
    ASSERT_EQ(bot.TargetBot.Get(), &target);
    // 4.9 s and then 5.1 s lie on either side of the 5 s limit set in the fixture.
    StepSeconds(4.9f);
    EXPECT_EQ(State(bot), BotState::FindPlayer) << "still chasing a weaker bot";
    StepSeconds(0.2f);
    EXPECT_EQ(State(bot), BotState::GoBridge) << "gave up after Sau_May_Giay_Thi_Tu_Bo s";

    // Each row makes one change to the target that must end the chase by itself. The lambdas
    // capture nothing, so they convert to plain function pointers.
    struct GiveUp {
        const char* why;
        void (*apply)(BotControll&);
    };
    for (const GiveUp& g : {GiveUp{"equal icons", [](BotControll& t) { t.HasIcon = 3; }},
                            GiveUp{"armed target", [](BotControll& t) { t.hasWeapon = true; }},
                            GiveUp{"on a lane", [](BotControll& t) { t.OnBridge = true; }},
                            GiveUp{"next stage", [](BotControll& t) { t.lv = 2; }},
                            GiveUp{"knocked out", [](BotControll& t) { t.isDie = true; }}}) {
        // Everything an earlier row may have changed is put back, so a single condition is tested
        // at a time. The frame stepped before apply shows that this restored target, with 1 icon
        // against 3, keeps the chase going.
        target.HasIcon = 1;
        target.hasWeapon = target.OnBridge = target.isDie = false;
        target.lv = 1;
        bot.ChageState(BotState::FindPlayer);
        Step();
        ASSERT_EQ(State(bot), BotState::FindPlayer) << g.why;
        g.apply(target);
        Step();
        EXPECT_EQ(State(bot), BotState::GoBridge) << g.why;
    }
}

TEST_F(BotDecisionTest, ATargetThatLeavesTheLevelEndsTheChase) {
    // Ours: the chase has nobody to follow, so the bot goes to the lanes instead of standing.
    BotControll& bot = MakeBot(0);
    BotControll& target = MakeBot(2);
    tuning->Rate_Find_Player = 0.0f;
    level->Bots.clear();
    level->Bots.emplace_back(&target);
    bot.HasIcon = 3;
    bot.ChageState(BotState::FindPlayer);
    ASSERT_EQ(bot.TargetBot.Get(), &target);
    engine->Destroy(target.gameObject());
    Step(2);
    EXPECT_EQ(State(bot), BotState::GoBridge);
}

TEST_F(BotDecisionTest, LaneChoiceByRateAndBehindTheHeroThreshold) {
    BotControll& bot = MakeBot(0);
    bot.TypeHuman = TypeHuman::Hulk;
    // For a Hulk the wall is the lane that passes, and the water and the abyss are the wrong ones.
    TrapControll& wall = StageLane(typeTrap::Wall, -5.0f);
    StageLane(typeTrap::Water, 0.0f);
    StageLane(typeTrap::Abyss, 5.0f);
    const engine::Vec3 right = wall.Position_Bot_GoBridge->position();
    EventLog events;
    // Counts how often a fresh entry into GoBridge picks the wall's marker. Each trial goes
    // through Idle first, which clears the lanes chosen before.
    auto rightShare = [&](int trials) {
        int n = 0;
        for (int i = 0; i < trials; ++i) {
            bot.ChageState(BotState::Idle);
            bot.ChageState(BotState::GoBridge);
            n += bot.Destination == right;
        }
        return n;
    };
    tuning->Rate_Find_True_Bridge = 0;
    EXPECT_EQ(rightShare(200), 0) << "rate 0, level with the hero";
    tuning->Rate_Find_True_Bridge = 100;
    EXPECT_EQ(rightShare(200), 200) << "rate 100";
    tuning->Rate_Find_True_Bridge = 0;
    // With the hero a stage ahead, the rate of 0 no longer counts and a threshold from 80 to 89 is
    // drawn instead. Its mean of 84.5 % gives about 845 right choices in 1000, well inside the
    // bounds of 750 and 920.
    hero->lv = 2;
    const int behind = rightShare(1000);
    EXPECT_GT(behind, 750) << "behind the hero: 80 … 89 %";
    EXPECT_LT(behind, 920);
    const int threshold = std::stoi(events.Last("decision", "threshold"));
    EXPECT_GE(threshold, BotControll::kBehindThresholdMin);
    EXPECT_LE(threshold, BotControll::kBehindThresholdMax);

    // Re-choosing after the destination changed uses the rate, even behind the hero.
    int rechosenRight = 0;
    for (int i = 0; i < 200; ++i) {
        // No marker stands at this point, as all of them are at z = 15, so the bot has to choose
        // again. If that used the threshold for a bot behind the hero, about 169 of the 200
        // choices would be right instead of none.
        bot.Destination = engine::Vec3(0.0f, 0.0f, 5.0f);
        bot.BaoVe_Destination_GoBridge();
        EXPECT_TRUE(bot.Check_Destination_GoBridge());
        rechosenRight += bot.Destination == right;
    }
    EXPECT_EQ(rechosenRight, 0);
    bot.ChageState(BotState::Idle);
    EXPECT_FALSE(bot.TrueTrap);
    EXPECT_TRUE(bot.WrongTrap.empty()) << "leaving GoBridge clears the choice";
}

TEST_F(BotDecisionTest, OnlyPassingOrOnlyWrongLanesNeedNoDraw) {
    BotControll& bot = MakeBot(0);
    bot.TypeHuman = TypeHuman::Aqua_Man;
    TrapControll& water = StageLane(typeTrap::Water, 3.0f);
    // If a draw decided, rate 0 would refuse the passing lane. The bot must take it anyway because
    // there is no wrong lane to choose.
    tuning->Rate_Find_True_Bridge = 0;
    bot.ChageState(BotState::GoBridge);
    EXPECT_EQ(bot.Destination, water.Position_Bot_GoBridge->position()) << "one lane, and it passes";
    bot.TypeHuman = TypeHuman::Hulk;
    // Entering GoBridge from GoBridge chooses again, now for the new form, to which the water is a
    // wrong lane.
    bot.ChageState(BotState::GoBridge);
    EXPECT_EQ(bot.Destination, water.Position_Bot_GoBridge->position()) << "no passing lane: a wrong one";
}

TEST_F(BotDecisionTest, AStageWithoutLanesKeepsTheDestinationAndWaits) {
    BotControll& bot = MakeBot(0);
    bot.Destination = engine::Vec3(3.0f, 0.0f, 8.0f);
    bot.ChageState(BotState::GoBridge);
    // Three seconds at 7 units a second are enough to reach the old destination, so the checks
    // below see the bot waiting there and not on its way.
    StepSeconds(3.0f);
    EXPECT_EQ(State(bot), BotState::GoBridge);
    EXPECT_EQ(bot.Destination, engine::Vec3(3.0f, 0.0f, 8.0f));
    const engine::Vec3 at = bot.transform().position();
    EXPECT_NEAR(at.x, 3.0f, 0.5f);
    EXPECT_NEAR(at.z, 8.0f, 0.5f);
}

TEST_F(BotDecisionTest, AnArmedBotBreaksOffItsHuntUnlessTheRateIsZero) {
    BotControll& bot = MakeBot(0);
    ShowIcon(0, TypeHuman::Hulk, 10.0f, 30.0f);
    bot.TypeHuman = TypeHuman::Hulk;
    bot.Ingame();
    bot.hasWeapon = true;
    // At rate 0 no draw can be low enough, so the weapon alone doesn't end the hunt.
    tuning->Rate_Find_When_Has_Weapon = 0;
    StepSeconds(1.0f);
    EXPECT_EQ(State(bot), BotState::FindIcon);
    tuning->Rate_Find_When_Has_Weapon = 30;
    EventLog events;
    StepSeconds(1.0f);
    // The chase may already have given way to another state within the second, so the test asks
    // only that the hunt is over and reads the reason from the log.
    EXPECT_NE(State(bot), BotState::FindIcon);
    EXPECT_EQ(events.Last("decision", "choice"), "player");
    EXPECT_LE(std::stoi(events.Last("decision", "draw")), 30);
}

}  // namespace
