/*
 * Runs the hero from start-up to its landing in the finale. Start links it to the level, takes the
 * base speed and dresses it; Ingame then sets CanMove, without which Update skips steering. In a
 * frame the state machine goes first, then stick movement, then the track watch inherited from
 * Racer. LastStageOutcome starts a jump whose landing calls ChangeBoxing, and that puts the hero
 * in the Boxing state.
 */
#include "hero/CharacterControll.h"

#include <cmath>

#include "hero/FormTextures.h"
#include "hero/RacerAnimatorKeys.h"
#include "audio/SoundManager.h"
#include "bots/BotControll.h"
#include "data/PlayerDataManager.h"
#include "data/catalogues/DataGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "framework/GameEvents.h"
#include "framework/TypeEquipment.h"
#include "game/CameraController.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "game/MapEndControll.h"
#include "hero/Ui_LootControll.h"
#include "obstacles/TrapControll.h"

namespace {
using namespace RacerAnimatorKeys;
constexpr float kJumpSeconds = 1.3f;
constexpr float kJumpPower = 60.0f;
constexpr float kFinaleScale = 1.7f;
const engine::Vec3 kFaceCamera(0.0f, 180.0f, 0.0f);
}  // namespace

CharacterControll::CharacterControll() : CharacterFSM(std::make_unique<::CharacterFSM>(*this)) {}

// Copies the base racer and the three steering settings; the hero's own run-time state starts from
// its defaults, so speed is 0 until Start. The machine is built anew because it is bound to one
// hero: a shared one would drive the original.
CharacterControll::CharacterControll(const CharacterControll& other)
    : Racer(other),
      isUseRiToMove(other.isUseRiToMove),
      isUseVeloc(other.isUseVeloc),
      smooth(other.smooth),
      CharacterFSM(std::make_unique<::CharacterFSM>(*this)) {}

CharacterControll::~CharacterControll() = default;

// The stick is looked up on first use and remembered; mutable lets this const method store it. The
// pointer holds as long as the input system keeps that stick in place.
engine::VirtualJoystick& CharacterControll::Joystick() const {
    if (!joystick_) joystick_ = &engine::InputSystem::Get().Find("Joystick");
    return *joystick_;
}

SoundManager* CharacterControll::Sound() const { return SoundManager::Instance(); }

void CharacterControll::Start() {
    transform().SetEulerAngles(kFaceCamera);
    GameManager* game = GameManager::Instance();
    // A controller set beforehand is kept here, but Init later replaces it with the current level
    // if there is one.
    if (!gameController) gameController = game ? game->CurrentLevelManager() : nullptr;
    if (const LevelManager* level = gameController.Get(); level && !level->MapControlls.empty())
        if (const MapControll* first = level->MapControlls.front().Get()) Max_Icon_In_Player = first->Max_Icon;
    ChageState(::characterState::Idle);
    speed = DataGame ? DataGame->Speed : 0.0f;
    lv = 1;
    Rigidbody = GetComponent<engine::Rigidbody>();
    isChoose_First_Icon = false;
    // The pose has to be stored before the ragdoll ever falls, since a respawn puts the bones back
    // to it.
    SaveRagdollPose();
    FormTextures::Dress(Heros);
    Init();
}

void CharacterControll::Init() {
    InitSkin();
    SetIdle();
    if (GameManager* game = GameManager::Instance(); game && game->CurrentLevelManager())
        gameController = game->CurrentLevelManager();
    InitFx();
    InitPet();
}

void CharacterControll::InitPet() {
    const GameManager* game = GameManager::Instance();
    const PlayerDataManager* data = game ? game->PlayerDataManager() : nullptr;
    SpawnPet(data ? data->GetIdEquipSkin(TypeEquipment::PET) : -1);
}

void CharacterControll::InitSkin() {
    const GameManager* game = GameManager::Instance();
    const PlayerDataManager* data = game ? game->PlayerDataManager() : nullptr;
    int id = data ? data->GetIdEquipSkin(TypeEquipment::SKIN) : 0;
    // A negative id becomes 0, so the cast and SetHero do not get a negative form. TypeOwner keeps
    // the base form, which DelayRevive puts back after a knock-out whatever TypeHuman had become.
    if (id < 0) id = 0;
    TypeHuman = TypeOwner = static_cast<::TypeHuman>(id);
    SetHero(id);
}

void CharacterControll::SetIdle() {
    if (engine::Animator* animator = Animator.Get()) {
        animator->SetInteger(kIdle, engine::Random::Int(0, 2));
        animator->SetBool(kIsIdle, true);
    }
}

void CharacterControll::Ingame() {
    CanMove = true;
    if (::Ui_LootControll* counter = Ui_LootControll.Get()) counter->gameObject().SetActive(true);
    engine::Tweens::Rotate(transform(), engine::Vec3(0.0f), kFaceTrackSeconds);
}

void CharacterControll::Update() {
    CharacterFSM->Update();
    if (CanMove) Move();
    WatchTrack();
    // Copied after steering and the track watch, so a state change made by either shows in the
    // same frame.
    characterState = CharacterFSM->CurrentState();
    if (::Ui_LootControll* counter = Ui_LootControll.Get(); counter && counter->HasIcon != HasIcon)
        counter->HasIcon = HasIcon;
}

void CharacterControll::FixedUpdate() { CharacterFSM->PhysicsUpdate(); }

void CharacterControll::ChageState(::characterState state) { CharacterFSM->ChageState(state); }

float CharacterControll::LaneSteer() const { return Joystick().Horizontal(); }

void CharacterControll::TurnToward(float yaw) {
    engine::Transform& self = transform();
    const engine::Quat target = engine::QuatFromEuler(engine::Vec3(0.0f, yaw, 0.0f));
    // Closes a share of the remaining angle per frame: at 60 frames per second with smooth 10 the
    // share is about 0.17, so the turn is quick at first and eases out.
    self.SetRotation(glm::slerp(self.rotation(), target, engine::Time::deltaTime * smooth));
}

void CharacterControll::Move() {
    const engine::VirtualJoystick& stick = Joystick();
    const float h = stick.Horizontal();
    const float v = stick.Vertical();
    const bool moving = h != 0.0f || v != 0.0f;
    if (moving)
        if (SoundManager* sound = Sound()) sound->PlayFootStep();
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kRun, moving);
    const engine::Vec3 d(h, 0.0f, v);
    const float step = engine::Time::deltaTime * speed;
    if (isUseRiToMove) {
        if (engine::Rigidbody* body = Rigidbody.Get()) {
            if (isUseVeloc) body->SetVelocity(d * step);
            else body->MovePosition(body->transform().position() + d * step);
        }
        return;
    }
    // On a bridge the hero faces straight ahead and moves only while the stick is pushed forward;
    // a sideways part of that push still counts, since the whole of d goes to SweepBy.
    if (OnBridge) {
        TurnToward(0.0f);
        if (v <= 0.0f) return;
    } else if (v > 0.0f || (v == 0.0f && h > 0.0f)) {
        // Yaw 0 looks down the track and 90 to the right. Pushed forward with h 0.5 this gives 45;
        // pure right, h 1, gives 90.
        TurnToward(90.0f * h);
    } else if (v < 0.0f || h < 0.0f) {
        // The rear half is measured back from 180: h 0 gives 180, h 0.5 gives 135, and pure left,
        // h -1 with v 0, gives 270, the same as -90. A stick at rest meets neither branch, so the
        // heading stays.
        TurnToward(180.0f - 90.0f * h);
    }
    SweepBy(d * step);
}

void CharacterControll::RandomLose() {
    if (engine::Animator* animator = Animator.Get()) {
        animator->SetInteger(kIdLose, engine::Random::Int(0, 2));
        animator->SetBool(kLose, true);
    }
    ChageState(::characterState::Idle);
    Joystick().SetEnabled(false);
}

// lv counts from 1, so stage 1 fades the lanes in TrapControlls[0]. They are picked before
// EnterNextStage runs, and a stage without a lane list is passed over.
void CharacterControll::StageAdvance() {
    if (const LevelManager* level = gameController.Get();
        level && lv >= 1 && lv <= static_cast<int>(level->TrapControlls.size()))
        for (const auto& lane : level->TrapControlls[static_cast<std::size_t>(lv - 1)].list)
            if (::TrapControll* each = lane.Get()) each->Change_Shader_Fade();
    EnterNextStage();
    ChageState(::characterState::Idle);
    SetWhen_SpecialTrap(false);
}

void CharacterControll::LastStageOutcome() {
    LeaveLastStage();
    MoveToBoxing();
    Set_When_Move_Boxing();
    GameEvents::Emit("finale_entered", {{"racer", RacerName()}, {"count", HasIcon}, {"form", ToString(TypeHuman)}});
}

// Starts the pose, the camera and the tween, then returns; the landing comes later through
// OnComplete. Without a finish area there is no tween, so ChangeBoxing is not called from here.
void CharacterControll::MoveToBoxing() {
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kJump, true);
    GameManager* game = GameManager::Instance();
    if (CameraController* camera = game ? game->MainCamera() : nullptr) camera->SetCameraWhenBoxing(kJumpSeconds);
    const LevelManager* level = gameController.Get();
    const ::MapEndControll* end = level ? level->MapEndControll.Get() : nullptr;
    if (!end) return;
    // The tween may outlast the hero, so the callback holds a handle and does nothing if the hero
    // is gone by the landing.
    engine::Handle<CharacterControll> self(this);
    engine::Tweens::Jump(transform(), end->Position_Win, kJumpPower, 1, kJumpSeconds).OnComplete([self] {
        if (CharacterControll* hero = self.Get()) hero->ChangeBoxing();
    });
}

void CharacterControll::Set_When_Move_Boxing() {
    engine::Tweens::Scale(transform(), kFinaleScale, kJumpSeconds);
    if (SoundManager* sound = Sound()) {
        sound->PlayJump_to_Boxing();
        sound->StopSound(SoundManager::GameSound::Lobby);
    }
    Reset_Size();
    if (::Ui_LootControll* counter = Ui_LootControll.Get()) counter->gameObject().SetActive(false);
    // From here on Die takes the duel's ending instead of the respawn.
    isBoxing = true;
    Joystick().SetEnabled(false);
    LevelManager* level = gameController.Get();
    if (level) level->PlayerWin(*this);
    // A kinematic body is not pushed by forces, so the tween carries the hero undisturbed, and as
    // a trigger its collider does not block on what is in the way.
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetKinematic(true);
    if (engine::Collider* volume = colli.Get()) volume->SetTrigger(true);
    // Each bot leaves the race, its agent stopped and off.
    if (level)
        for (const auto& handle : level->Bots)
            if (BotControll* bot = handle.Get()) {
                bot->gameObject().SetActive(false);
                bot->ChageState(BotState::Idle);
                if (engine::NavAgent* agent = bot->NavAgent.Get()) {
                    if (agent->isOnNavMesh()) agent->SetStopped(true);
                    agent->SetEnabled(false);
                }
            }
    DestroyAura();
}

void CharacterControll::ChangeBoxing() {
    // Landed: the jump pose ends, or it would take the hero back after every punch.
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kJump, false);
    ChageState(::characterState::Boxing);
}
