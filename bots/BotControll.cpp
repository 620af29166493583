/*
 * Runs a computer racer from start-up to the end of its race, leaving the moment-to-moment
 * decisions to a state machine it owns. Start names the bot, finds its body and agent and draws
 * its look; Ingame later frees it to move and puts the machine in FindIcon. From then on the
 * frame, late-frame and physics callbacks drive the machine, and Update also passes its results on
 * to the mirror field and the icon counter. The level's Result gates both win and the stall watch,
 * so neither acts once the race is decided.
 */
#include "bots/BotControll.h"

#include <charconv>

#include "hero/FormTextures.h"
#include "hero/RacerAnimatorKeys.h"
#include "audio/SoundManager.h"
#include "data/catalogues/DataGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "framework/GameEvents.h"
#include "framework/LevelResult.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "game/MapEndControll.h"
#include "hero/CharacterControll.h"
#include "hero/Ui_LootControll.h"
#include "obstacles/BossControll.h"
#include "ui/UiController.h"
#include "ui/UiLose.h"

namespace {
using namespace RacerAnimatorKeys;
constexpr float kWinnerScale = 1.7f;
constexpr float kTurnSeconds = 0.1f;
const engine::Vec3 kFaceCamera(0.0f, 180.0f, 0.0f);
// Pet indices drawn: −1 (none) … 4.
constexpr int kNoPet = -1;
constexpr int kLastPet = 4;
}  // namespace

BotControll::BotControll() : BotFSM(std::make_unique<::BotFSM>(*this)) {}

// Only the Racer part and the agent handle come from the source. Every other field starts from its
// default, so the copy has no name, target or stage limits until its own Start runs.
BotControll::BotControll(const BotControll& other)
    : Racer(other), NavAgent(other.NavAgent), BotFSM(std::make_unique<::BotFSM>(*this)) {}

BotControll::~BotControll() = default;

void BotControll::Start() {
    GameManager* game = GameManager::Instance();
    if (!gameController) gameController = game ? game->CurrentLevelManager() : nullptr;
    const LevelManager* level = gameController.Get();
    // Bots are numbered in slot order, the hero's slot skipped.
    const int index = level && STT > level->STT_Player ? STT - 1 : STT;
    // With the hero in slot 2, slot 1 gives "bot1" and slot 3 gives "bot2". No terminator is
    // written, so nameLength_ is what bounds the text; before Start it is 0 and RacerName is
    // empty.
    constexpr std::string_view kPrefix = "bot";
    kPrefix.copy(name_.data(), kPrefix.size());
    const auto end = std::to_chars(name_.data() + kPrefix.size(), name_.data() + name_.size(), index).ptr;
    nameLength_ = static_cast<std::size_t>(end - name_.data());
    if (level) {
        candidates_.reserve(level->Bots.size() + 1);
        // Room for the stage with the most lanes, so a list of one stage's lanes fits without
        // growing during the race.
        std::size_t lanes = 0;
        for (const auto& stage : level->TrapControlls) lanes = std::max(lanes, stage.list.size());
        WrongTrap.reserve(lanes);
    }

    lv = 1;
    CopyStageLimits();
    HasIcon_inMap = 0;
    Rigidbody = GetComponent<engine::Rigidbody>();
    if (!NavAgent) NavAgent = GetComponent<engine::NavAgent>();
    SaveRagdollPose();
    FormTextures::Dress(Heros);
    Init();
    if (const engine::NavAgent* agent = NavAgent.Get()) speed_Save = agent->speed();
}

// Without a current segment the earlier limits stay in force.
void BotControll::CopyStageLimits() {
    if (const MapControll* segment = CurrentSegment()) {
        Max_Icon_In_Player = segment->Max_Icon;
        MinFind_Icon = segment->MinFind_Icon;
        MaxFind_Icon = segment->MaxFind_Icon;
    }
}

std::string_view BotControll::RacerName() const { return {name_.data(), nameLength_}; }

CharacterControll* BotControll::Hero() const {
    const LevelManager* level = gameController.Get();
    return level ? level->Player.Get() : nullptr;
}

void BotControll::Init() {
    // The upper bound is inclusive: 5 forms draw 0 … 4. A missing catalogue or an amount of 0
    // still leaves form 0 to draw.
    const int forms = DataGame ? DataGame->HumanAmount : 1;
    TypeHuman = TypeOwner = static_cast<::TypeHuman>(engine::Random::Int(0, std::max(forms, 1) - 1));
    SetIdle();
    SetHero(static_cast<int>(TypeOwner));
    InitFx();
    InitPet();
}

void BotControll::SetIdle() {
    if (engine::Animator* animator = Animator.Get()) {
        animator->SetInteger(kIdle, engine::Random::Int(0, 2));
        animator->SetBool(kIsIdle, true);
    }
}

void BotControll::InitPet() {
    // One draw of six: no pet, or one of the first five pets; the old pet goes first.
    SpawnPet(engine::Random::Int(kNoPet, kLastPet));
}

void BotControll::Ingame() {
    CanMove = true;
    if (::Ui_LootControll* counter = Ui_LootControll.Get()) counter->gameObject().SetActive(true);
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kRun, true);
    ChageState(::BotState::FindIcon);
}

void BotControll::Update() {
    BotFSM->Update();
    BotState = BotFSM->CurrentGameState();
    // Written only when the number differs, so an unchanged count leaves the counter alone.
    if (::Ui_LootControll* counter = Ui_LootControll.Get(); counter && counter->HasIcon != HasIcon)
        counter->HasIcon = HasIcon;
    WatchForStall();
    WatchTrack();
}

// Distance is measured from the anchor, not from the previous frame: a bot jittering on the spot
// keeps adding time, while a slow but steady walker gets 0.5 away and starts again from zero. A
// decided race or a machine without a state also resets the clock.
void BotControll::WatchForStall() {
    const LevelManager* level = gameController.Get();
    const engine::Vec3 at = transform().position();
    if (!level || level->Result != LevelResult::NotDecided || !BotFSM->HasCurrentState() ||
        glm::length(at - stallAnchor_) > kStallRadius) {
        stallAnchor_ = at;
        stillFor_ = 0.0f;
        return;
    }
    // Taken before the frame's time is added, so the event fires only on the frame that crosses
    // the limit: 19.99 s plus 0.02 s reports, and the next frame finds 20.01 s and stays silent.
    // Leaving the circle arms it again.
    const bool reported = stillFor_ >= kStallSeconds;
    stillFor_ += engine::Time::deltaTime;
    if (!reported && stillFor_ >= kStallSeconds)
        GameEvents::Emit("stalled", {{"racer", RacerName()}, {"stage", lv},
                                     {"state", ToString(static_cast<::BotState>(BotFSM->GetCurrentState()))},
                                     {"seconds", kStallSeconds}});
}

void BotControll::LateUpdate() { BotFSM->PostUpdate(); }

void BotControll::FixedUpdate() { BotFSM->PhysicsUpdate(); }

// The number is carried over unchanged, so the states requested through the shared racer code must
// have the same values in both enums.
void BotControll::ChageState(characterState state) { ChageState(static_cast<::BotState>(state)); }

void BotControll::ChageState(::BotState state) { BotFSM->ChageState(state); }

void BotControll::SetDestination(const engine::Vec3& p) {
    engine::NavAgent* agent = NavAgent.Get();
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->SetDestination(p);
}

void BotControll::win() {
    LevelManager* level = gameController.Get();
    // Only the first racer out decides the race.
    if (!level || level->Result != LevelResult::NotDecided) return;
    GameManager* game = GameManager::Instance();
    ::UiController* ui = game ? game->UiController() : nullptr;
    // Each link may be null; without a lose screen the race is still ended below.
    if (::UiLose* lose = ui ? ui->UiLose.Get() : nullptr) lose->SetWhenLose();
    level->BotWin(*this);
    level->EndGame(LevelResult::Lose);
}

void BotControll::Set_Win() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundLose();
    DestroyAura();
    if (::Ui_LootControll* counter = Ui_LootControll.Get()) counter->gameObject().SetActive(false);
    // Switched off before the bot is placed, so the agent is no longer walking the body when it
    // moves to the finish marker.
    if (engine::NavAgent* agent = NavAgent.Get()) agent->SetEnabled(false);
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kWin, true);
    const LevelManager* level = gameController.Get();
    if (BossControll* boss = level ? level->Boss.Get() : nullptr) boss->gameObject().SetActive(false);
    if (const MapEndControll* end = level ? level->MapEndControll.Get() : nullptr)
        transform().SetPosition(end->Position_Win);
    transform().SetLocalScale(engine::Vec3(kWinnerScale));
    transform().SetEulerAngles(kFaceCamera);
    engine::Tweens::Rotate(transform(), kFaceCamera, kTurnSeconds);
}

void BotControll::RandomLose() {
    if (engine::NavAgent* agent = NavAgent.Get()) {
        // The stop has to come before the switch-off, because a disabled agent would fail this
        // test and never be told to stop.
        if (agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->SetStopped(true);
        agent->SetEnabled(false);
    }
    if (engine::Animator* animator = Animator.Get()) {
        animator->SetInteger(kIdLose, engine::Random::Int(0, 2));
        animator->SetBool(kLose, true);
    }
    ChageState(::BotState::Idle);
}

void BotControll::OnIconTaken() {
    // Counted first, so the check that follows already sees this icon.
    HasIcon_inMap += 1;
    Check_Random_Number_Loot();
}
