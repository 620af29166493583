/*
 * Builds a one-hero level by hand and steps it in fixed frames, without the game's scene loading.
 * SetUp makes the tuning, then the inactive level, then the hero with its parts, and runs one
 * frame before the test body starts. MakeLane and MakeIcon add objects to that same scene, and the
 * tests pass them to the hero's methods themselves. EventLog works apart from the fixture: it
 * stores each game event as text for tests to count and look up.
 */
#include "tests/hero/HeroFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "hero/EachIconControll.h"
#include "hero/IconControll.h"
#include "hero/Ui_LootControll.h"
#include "obstacles/EachTrapControll.h"
#include "obstacles/PieceWallControll.h"
#include "obstacles/TrapControll.h"

void EventLog::OnGameEvent(std::string_view event, std::initializer_list<GameEvents::Field> fields) {
    // The name and the text fields arrive as views, so they are copied into strings that outlive
    // the call.
    Entry entry{std::string(event), {}};
    for (const GameEvents::Field& f : fields) {
        std::string value;
        // Values become text so that tests compare one type: the integer 5 is stored as "5", while
        // the float 1.5 is stored as "1.500000".
        switch (f.kind) {
            case GameEvents::Field::Kind::Int: value = std::to_string(f.i); break;
            case GameEvents::Field::Kind::Float: value = std::to_string(f.f); break;
            case GameEvents::Field::Kind::Bool: value = f.b ? "true" : "false"; break;
            case GameEvents::Field::Kind::Text: value = std::string(f.text); break;
        }
        entry.fields.emplace_back(std::string(f.name), value);
    }
    entries_.push_back(std::move(entry));
}

int EventLog::Count(const std::string& event) const {
    int n = 0;
    for (const Entry& e : entries_) n += e.name == event;
    return n;
}

std::string EventLog::Last(const std::string& event, const std::string& field) const {
    // Searches from the newest entry back. An event of the right name that lacks the field is
    // passed over, so the value can come from an older one. An empty result may also mean that the
    // field held empty text.
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
        if (e->name == event)
            for (const auto& [name, value] : e->fields)
                if (name == field) return value;
    return {};
}

void HeroTest::SetUp() {
    // The clock and the random generator are shared by the whole process, so each test starts them
    // from the same point.
    engine::Time::Reset();
    engine::Random::Seed(3);
    tuning = std::make_shared<DataGame>();
    // Thirteen tags, "Icon_0" to "Icon_12", so that a form's number can index the list; MakeIcon
    // depends on this.
    for (int k = 0; k < 13; ++k) tuning->Tag_Hero_Follow_Enum.push_back("Icon_" + std::to_string(k));
    // Entry k: the forms that pass kind k (water, abyss, wall, high wall).
    tuning->IdHero_Pass_IdTrap = {{1, 8, 5}, {12, 7, 4}, {6, 10, 9}, {11, 2, 3}};
    // With steps of 0.25 and a limit of 2.0, a hero of size 1.0 reaches full size at its fourth
    // icon.
    tuning->Inscreate_Scale_Each_Icon = 0.25f;
    tuning->Max_Scale = 2.0f;
    tuning->Speed = 10.0f;
    tuning->SpeedUp = 1.5f;
    tuning->SpeedDown = 0.5f;
    tuning->Time_SpeedUp = 3.0f;
    tuning->Time_SpeedDown = 3.0f;
    tuning->Time_Sword = 3.0f;
    tuning->Time_Revive_After_Vacham = 1.0f;
    tuning->SpeedRun = 6.0f;
    tuning->SpeedClimb = 4.0f;

    engine = std::make_unique<engine::Engine>();
    scene = &engine->scenes().CreateScene("level");
    engine::GameObject& levelObject = scene->CreateObject("Level");
    levelObject.SetActive(false);
    level = &levelObject.AddComponent<LevelManager>();
    level->DataGame = tuning;
    level->number_player = 3;
    level->min_X_Sqawn = -6.0f;
    level->max_X_Sqawn = 6.0f;
    // Entry lv - 1 is the start line of stage lv: a hero with lv 2 comes back at z 40.
    level->position_Spawn = {{0.0f, 0.0f, 3.0f}, {0.0f, 1.0f, 40.0f}};
    level->Lv_Max = 2;

    engine::GameObject& body = scene->CreateObject("Hero");
    body.SetTag("Player");
    body.AddComponent<engine::Rigidbody>(engine::RigidbodySettings{1.0f, 0.0f, 0.05f, false, false, 0});
    body.AddComponent<engine::CapsuleCollider>();
    body.AddComponent<engine::Animator>();
    engine::GameObject& counter = scene->CreateObject("Counter", &body.transform());
    counter.AddComponent<engine::TextMesh>();
    Ui_LootControll& loot = counter.AddComponent<Ui_LootControll>();
    loot.textMesh = counter.GetComponent<engine::TextMesh>();
    for (int k = 1; k < 13; ++k) {
        engine::GameObject& badge = scene->CreateObject("Badge", &counter.transform());
        badge.SetActive(false);
        loot.List_Icon.emplace_back(&badge);
    }
    // Added after the body, animator, collider and counter, because the lines below look those up
    // and hand them to the hero.
    hero = &body.AddComponent<CharacterControll>();
    hero->DataGame = tuning;
    hero->gameController = level;
    hero->Animator = body.GetComponent<engine::Animator>();
    hero->colli = body.GetComponent<engine::Collider>();
    hero->Ui_LootControll = &loot;
    // One model per form number from 0 to 12, so that Heros can be indexed by any of them.
    for (int k = 0; k < 13; ++k) hero->Heros.emplace_back(&scene->CreateObject("Model", &body.transform()));
    hero->STT = 1;
    Step();
}

void HeroTest::TearDown() {
    // The input system outlives the fixture, so a stick left pushed would steer the hero of the
    // next test.
    engine::InputSystem::Get().Find("Joystick").Release();
    engine.reset();
}

void HeroTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrame);
}

void HeroTest::StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

// Pieces sit at local z -4, 0 and 4, which is world z 16, 20 and 24. A second call moves the lane
// pointer to the new lane but appends to pieces: Piece(0) to Piece(2) stay with the first lane,
// and the second lane gets 3 to 5.
TrapControll& HeroTest::MakeLane(typeTrap kind, int cost) {
    engine::GameObject& laneObject = scene->CreateObject("Lane");
    laneObject.SetTag("EnterTrap");
    laneObject.transform().SetPosition({0.0f, 0.0f, 20.0f});
    lane = &laneObject.AddComponent<TrapControll>();
    lane->typeTrap = kind;
    lane->DataGame = tuning;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& pieceObject = scene->CreateObject("Piece", &laneObject.transform());
        pieceObject.SetTag("TrapDetect");
        pieceObject.transform().SetLocalPosition({0.0f, 0.0f, -4.0f + 4.0f * static_cast<float>(i)});
        EachTrapControll& piece = pieceObject.AddComponent<EachTrapControll>();
        piece.typeTrap = kind;
        piece.isFirstTrap = i == 0;
        piece.isLastTrap = i == 2;
        piece.Icon_Pass_Trap = cost;
        engine::GameObject& move = scene->CreateObject("Point_Move", &pieceObject.transform());
        move.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        piece.Point_Move = &move.transform();
        engine::GameObject& die = scene->CreateObject("Point_Die", &pieceObject.transform());
        die.transform().SetLocalPosition({0.0f, -3.0f, 0.0f});
        piece.Point_Die = &die.transform();
        // Only a Wall lane's pieces carry this component; for the other kinds the piece's pointer
        // is left as it was.
        if (kind == typeTrap::Wall) piece.PieceWallControll = &pieceObject.AddComponent<PieceWallControll>();
        pieces.push_back(&piece);
    }
    return *lane;
}

// The index is not checked, so MakeLane must have run first.
EachTrapControll& HeroTest::Piece(int index) const { return *pieces[static_cast<std::size_t>(index)]; }

// Returns the tagged child, not the icon above it, since the child is what the hero's icon contact
// takes. The parent is reached through the child's IconControll pointer.
engine::GameObject& HeroTest::MakeIcon(TypeHuman form) {
    engine::GameObject& iconObject = scene->CreateObject("Icon");
    IconControll& icon = iconObject.AddComponent<IconControll>();
    engine::GameObject& child = scene->CreateObject("Child", &iconObject.transform());
    child.SetTag(tuning->Tag_Hero_Follow_Enum[static_cast<std::size_t>(form)]);
    child.AddComponent<EachIconControll>().IconControll = &icon;
    return child;
}

// The axes are set once and not renewed each frame, so a test can set them and then step many
// frames.
void HeroTest::SetStick(float h, float v) { engine::InputSystem::Get().Find("Joystick").SetAxes(h, v); }
