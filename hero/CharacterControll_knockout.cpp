// The hero's pick-ups, fall hazards, bumps, knock-out and respawn.
#include "audio/SoundManager.h"
#include "bots/BotControll.h"
#include "data/catalogues/DataGame.h"
#include "data/catalogues/TemplateStorage.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "framework/GameEvents.h"
#include "game/CameraController.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "hero/Ui_LootControll.h"
#include "ui/UiController.h"
#include "ui/UiLose.h"

namespace {
constexpr int kFall = engine::Animator::StringToHash("Fall");
constexpr int kFallWind = engine::Animator::StringToHash("FallWind");
constexpr float kSlipSeconds = 2.5f;
constexpr float kWindSeconds = 2.6f;
// One frame of the fall pose.
constexpr float kPoseSeconds = 0.00001f;
constexpr float kReleaseAfterLeaving = 1.5f;
constexpr float kReleaseWhileDown = 3.0f;
constexpr float kSteadySeconds = 0.3f;
constexpr float kStandUpSeconds = 0.01f;
constexpr float kFinaleLossSeconds = 1.5f;

::UiController* Screens() {
    GameManager* game = GameManager::Instance();
    return game ? game->UiController() : nullptr;
}

CameraController* Camera() {
    GameManager* game = GameManager::Instance();
    return game ? game->MainCamera() : nullptr;
}
}  // namespace

void CharacterControll::SpeedUp() {
    GameEvents::Emit("pickup", {{"racer", RacerName()}, {"kind", "SpeedUp"}});
    engine::StartRoutine(*this, Delay_SpeedUp(DataGame ? DataGame->Time_SpeedUp : 0.0f));
}

void CharacterControll::SpeedDown() {
    GameEvents::Emit("pickup", {{"racer", RacerName()}, {"kind", "SpeedDown"}});
    engine::StartRoutine(*this, Delay_SpeedDown(DataGame ? DataGame->Time_SpeedDown : 0.0f));
}

void CharacterControll::Sword() {
    GameEvents::Emit("pickup", {{"racer", RacerName()}, {"kind", "Sword"}});
    engine::StartRoutine(*this, Delay_Sword(DataGame ? DataGame->Time_Sword : 0.0f));
}

// Both speed pick-ups: the factors of overlapping ones multiply, and the first to end
// restores the base speed for all.
engine::Routine CharacterControll::SpeedFor(float a, float factor, SpeedEffect effect) {
    if (SoundManager* sound = Sound()) sound->PlayItem_powerup();
    if (TemplateStorage* storage = TemplateStorage::Instance()) (storage->*effect)(a, gameObject());
    speed *= factor;
    co_await engine::Wait(a);
    speed = DataGame ? DataGame->Speed : speed;
}

engine::Routine CharacterControll::Delay_SpeedUp(float a) {
    co_await SpeedFor(a, DataGame ? DataGame->SpeedUp : 1.0f, &TemplateStorage::Instan_FxSpeedup);
}

engine::Routine CharacterControll::Delay_SpeedDown(float a) {
    co_await SpeedFor(a, DataGame ? DataGame->SpeedDown : 1.0f, &TemplateStorage::Instan_FxSlow);
}

engine::Routine CharacterControll::Delay_Sword(float a) {
    if (SoundManager* sound = Sound()) sound->PlayItem_powerup();
    hasWeapon = true;
    if (TemplateStorage* storage = TemplateStorage::Instance()) storage->Instan_FxSword(a, gameObject());
    co_await engine::Wait(a);
    hasWeapon = false;
}

void CharacterControll::EnterFallHazard(std::string_view tag) {
    if (isTrap || isDie) return;
    isTrap = true;
    GameEvents::Emit("hazard", {{"racer", RacerName()}, {"kind", tag}});
    if (tag == "Wind") engine::StartRoutine(*this, Delay_Trap_Wind(kWindSeconds));
    else if (tag == "Pond") engine::StartRoutine(*this, Delay_Trap_Pond(kSlipSeconds));
    else engine::StartRoutine(*this, Delay_Trap_Banana(kSlipSeconds));
}

void CharacterControll::LeaveFallHazard() {
    engine::StartRoutine(*this, Delay_Trap_Fall(CanMove ? kReleaseAfterLeaving : kReleaseWhileDown));
}

// Banana and pond trip the hero the same way.
engine::Routine CharacterControll::SlipAndGetUp(float a) {
    if (SoundManager* sound = Sound()) sound->PlayBodyImpact();
    CanMove = false;
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kFall, true);
    co_await engine::Wait(kPoseSeconds);
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kFall, false);
    co_await engine::Wait(a);
    CanMove = true;
}

engine::Routine CharacterControll::Delay_Trap_Banana(float a) { co_await SlipAndGetUp(a); }
engine::Routine CharacterControll::Delay_Trap_Pond(float a) { co_await SlipAndGetUp(a); }

engine::Routine CharacterControll::Delay_Trap_Wind(float a) {
    if (SoundManager* sound = Sound()) sound->PlaySuperman_Fly(true);
    CanMove = false;
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kFallWind, true);
    co_await engine::Wait(kPoseSeconds);
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kFallWind, false);
    co_await engine::Wait(a);
    if (SoundManager* sound = Sound()) {
        sound->PlaySuperman_Fly(false);
        sound->PlayBodyImpact();
    }
    CanMove = true;
}

engine::Routine CharacterControll::Delay_Trap_Fall(float a) {
    co_await engine::Wait(a);
    isTrap = false;
}

void CharacterControll::CheckVacham(BotControll& botControll) {
    GameEvents::Emit("bump", {{"racer", RacerName()}, {"other", botControll.RacerName()}});
    if (!OnBridge && !isDie && !botControll.isDie && !isTrap && !botControll.isTrap) {
        if (LosesBumpAgainst(botControll)) {
            VaChamManh();
            return;
        }
        if (SoundManager* sound = Sound()) sound->PlayPunchBody();
    }
    engine::StartRoutine(*this, Delay_Impact(kSteadySeconds));
}

engine::Routine CharacterControll::Delay_Impact(float a) {
    co_await engine::Wait(a);
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetAngularVelocity(engine::Vec3(0.0f));
}

void CharacterControll::Knocked(std::string_view cause) {
    GameEvents::Emit("knocked_out", {{"racer", RacerName()}, {"stage", lv}, {"cause", cause}});
}

void CharacterControll::VaChamManh() {
    Knocked("bump");
    if (SoundManager* sound = Sound()) sound->PlayBodyImpact();
    SetWhen_SpecialTrap(false);
    Set_Ani_When_Die();
    DestroyAura();
    Big_Sqawn(HasIcon);
    if (engine::Collider* volume = colli.Get()) volume->SetTrigger(true);
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetKinematic(true);
    engine::StartRoutine(*this, DelayRevive(DataGame ? DataGame->Time_Revive_After_Vacham : 0.0f));
    SetRagdoll(false);
    AddForce_Ragdoll();
}

void CharacterControll::Die() {
    Knocked(isBoxing ? "duel" : "obstacle");
    Set_Ani_When_Die();
    DestroyAura();
    if (isBoxing) {
        engine::StartRoutine(*this, FinaleLoss());
    } else {
        if (engine::Collider* volume = colli.Get()) volume->SetTrigger(true);
        if (engine::Rigidbody* body = Rigidbody.Get()) body->SetKinematic(true);
        engine::StartRoutine(*this, DelayRevive(DataGame ? DataGame->Time_Revive_After_Vacham : 0.0f));
    }
    SetRagdoll(false);
    if (::UiController* ui = Screens()) {
        ui->TapBtn(false);
        ui->ShowHeart(false);
    }
}

engine::Routine CharacterControll::FinaleLoss() {
    co_await engine::Wait(kFinaleLossSeconds);
    if (::UiController* ui = Screens())
        if (::UiLose* lose = ui->UiLose.Get()) lose->SetWhenLose();
    if (LevelManager* level = gameController.Get()) level->EndGame(LevelResult::Lose);
}

engine::Routine CharacterControll::DelayRevive(float a) {
    if (::Ui_LootControll* counter = Ui_LootControll.Get()) counter->Set_False_Icon();
    TrueBridge = false;
    if (SoundManager* sound = Sound()) sound->PlayBodyImpact();
    isDetect = false;
    Reset_Size();
    HasIcon = 0;
    isDie = true;
    List_Fx_Loot.clear();
    ChageState(::characterState::Idle);
    Joystick().SetEnabled(false);
    const auto undecided = [this] {
        const LevelManager* level = gameController.Get();
        return level && level->Result == LevelResult::NotDecided;
    };
    if (undecided()) {
        CameraController* camera = Camera();
        if (camera && !Ragdoll.empty() && Ragdoll.front()) camera->target = &Ragdoll.front()->transform();
        if (SoundManager* sound = Sound()) sound->PlaySoundRevive();
    }
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kFall, false);
    TypeHuman = TypeOwner;
    SetHero(static_cast<int>(TypeOwner));

    co_await engine::Wait(a);
    Joystick().SetEnabled(true);
    if (engine::Collider* volume = colli.Get()) volume->SetTrigger(false);
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetKinematic(false);
    RestoreRagdollPose();
    SetRagdoll(true);
    if (const LevelManager* level = gameController.Get()) transform().SetPosition(level->GetPositonSqawn_Lv(lv, STT));
    transform().SetEulerAngles(engine::Vec3(0.0f));
    if (GameManager* game = GameManager::Instance()) game->Instan_Fx_Teleport(transform());
    if (undecided())
        if (CameraController* camera = Camera()) camera->target = &transform();
    isChoose_First_Icon = false;

    co_await engine::Wait(kStandUpSeconds);
    SetWhen_SpecialTrap(false);
    isDie = false;
    GameEvents::Emit("respawned", {{"racer", RacerName()}, {"stage", lv}, {"form", ToString(TypeHuman)}});
}
