/*
 * Builds a small walkable level and puts bots, icons and lanes into it on request. SetUp must run
 * first: it extends the hero's level with the floor, one segment and one lane list per stage, and
 * the helpers then add to those lists. Icons and lanes go to the first entry, which is stage 1,
 * while a bot joins the level's roster. The scene owns every object made here; the level, the
 * segments vector and the returned references only point at them, so they are valid only while the
 * object exists.
 */
#include "tests/bots/BotFixture.h"

#include "bots/BotCollision.h"
#include "bots/BotControll.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "hero/CharacterControll.h"
#include "hero/IconControll.h"
#include "hero/Ui_LootControll.h"
#include "obstacles/TrapControll.h"

void BotTest::SetUp() {
    HeroTest::SetUp();
    tuning->HumanAmount = 1;
    // Tests that wait for a chase to be given up count on these five seconds.
    tuning->Sau_May_Giay_Thi_Tu_Bo = 5.0f;
    engine::GameObject& ground = scene->CreateObject("Ground");
    ground.AddComponent<engine::NavSurface>();
    engine::GameObject& floor = scene->CreateObject("Floor", &ground.transform());
    // The box is centred half its height below zero, which puts its top at y = 0. Its length of 80
    // around z = 30 reaches from -10 to 70.
    floor.transform().SetPosition({0.0f, -0.5f, 30.0f});
    engine::NavGeometrySettings box;
    box.size = engine::Vec3(40.0f, 1.0f, 80.0f);
    floor.AddComponent<engine::NavGeometry>(box);
    for (int stage = 0; stage < level->Lv_Max; ++stage) {
        engine::GameObject& segmentObject = scene->CreateObject("Segment");
        // The segment is switched off before MapControll is added and stays off, so its groups
        // hold just the icons that ShowIcon puts in.
        segmentObject.SetActive(false);
        MapControll& segment = segmentObject.AddComponent<MapControll>();
        segment.Max_Icon = 10;
        segment.MinFind_Icon = 2;
        segment.MaxFind_Icon = 5;
        // The groups and the ids below run in parallel: group 0 is Hulk's and group 1 Aqua_Man's.
        // Changing the size or order of one means changing the other, and the tests that name a
        // group.
        segment.List_inMap_Icon.resize(2);
        segment.List_Id_Icon_inMap = {static_cast<int>(TypeHuman::Hulk), static_cast<int>(TypeHuman::Aqua_Man)};
        level->MapControlls.emplace_back(&segment);
        segments.push_back(&segment);
    }
    // Index 0 belongs to stage 1, and StageLane takes the front entry, so this must be sized
    // before a lane is staged.
    level->TrapControlls.resize(static_cast<std::size_t>(level->Lv_Max));
    level->Player = hero;
    Step();
}

BotControll& BotTest::MakeBot(int slot) {
    engine::GameObject& body = scene->CreateObject("Bot");
    body.SetTag("Bot");
    body.transform().SetPosition(level->GetPositonSqawn_Lv(1, slot));
    body.AddComponent<engine::Rigidbody>(engine::RigidbodySettings{1.0f, 0.0f, 0.05f, false, false, 0});
    body.AddComponent<engine::CapsuleCollider>();
    body.AddComponent<engine::Animator>();
    engine::NavAgentSettings walk;
    walk.speed = 7.0f;
    walk.acceleration = 30.0f;
    walk.radius = 0.45f;
    body.AddComponent<engine::NavAgent>(walk);
    engine::GameObject& counter = scene->CreateObject("Counter", &body.transform());
    counter.AddComponent<engine::TextMesh>();
    Ui_LootControll& loot = counter.AddComponent<Ui_LootControll>();
    loot.textMesh = counter.GetComponent<engine::TextMesh>();
    // The bot's script comes after the body, collider, animator and agent it works with. Its
    // fields are filled in before the frame at the end starts it.
    BotControll& bot = body.AddComponent<BotControll>();
    bot.DataGame = tuning;
    bot.gameController = level;
    bot.Animator = body.GetComponent<engine::Animator>();
    bot.colli = body.GetComponent<engine::Collider>();
    bot.Ui_LootControll = &loot;
    for (int k = 0; k < 13; ++k) bot.Heros.emplace_back(&scene->CreateObject("Model", &body.transform()));
    bot.STT = slot;
    body.AddComponent<BotCollision>().BotControll = &bot;
    // Every bot made lands on the roster and can be picked as a chase target. Tests that need a
    // certain target clear the roster and add their own.
    level->Bots.emplace_back(&bot);
    Step();
    return bot;
}

IconControll& BotTest::ShowIcon(int group, TypeHuman form, float x, float z) {
    engine::GameObject& child = MakeIcon(form);
    // MakeIcon returns the child object, while IconControll and the position belong to its parent.
    engine::GameObject& iconObject = child.transform().parent()->gameObject();
    iconObject.transform().SetPosition({x, 0.5f, z});
    IconControll& icon = *iconObject.GetComponent<IconControll>();
    icon.typeIcon = form;
    // The index is not checked: group must be 0 or 1.
    segments.front()->List_inMap_Icon[static_cast<std::size_t>(group)].emplace_back(&icon);
    return icon;
}

TrapControll& BotTest::StageLane(typeTrap kind, float x) {
    engine::GameObject& laneObject = scene->CreateObject("Lane");
    laneObject.transform().SetPosition({x, 0.0f, 20.0f});
    TrapControll& lane = laneObject.AddComponent<TrapControll>();
    lane.typeTrap = kind;
    engine::GameObject& marker = scene->CreateObject("Position_Bot_GoBridge", &laneObject.transform());
    // The marker stands five units in front of the lane's own z of 20. Bots walk to this point,
    // and tests compare their destination with it.
    marker.transform().SetPosition({x, 0.0f, 15.0f});
    lane.Position_Bot_GoBridge = &marker.transform();
    level->TrapControlls.front().list.emplace_back(&lane);
    return lane;
}

BotState BotTest::State(const BotControll& bot) { return static_cast<BotState>(bot.BotFSM->GetCurrentState()); }
