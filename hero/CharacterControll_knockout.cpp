// How the hero meets pick-ups, fall hazards and bumps, its knock-out and respawn.
#include "hero/RacerAnimatorKeys.h"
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
using namespace RacerAnimatorKeys;
constexpr float kStandUpSeconds = 0.01f;
constexpr float kFinaleLossSeconds = 1.5f;
}  // namespace

// Without the tuning catalogue the present speed is kept, pick-up changes included.
void CharacterControll::RestoreSpeed() { speed = DataGame ? DataGame->Speed : speed; }

// Update skips Move while CanMove is off, until GotUp sets it. The flying sound started for wind
// is stopped by GotUp when it gets wind too, so the two calls need the same value.
void CharacterControll::Tripped(bool wind) {
    if (SoundManager* sound = Sound()) {
        if (wind) sound->PlaySuperman_Fly(true);
        else sound->PlayBodyImpact();
    }
    CanMove = false;
}

void CharacterControll::GotUp(bool wind) {
    if (SoundManager* sound = Sound(); sound && wind) {
        sound->PlaySuperman_Fly(false);
        sound->PlayBodyImpact();
    }
    CanMove = true;
}

void CharacterControll::CheckVacham(BotControll& botControll) { Bump(botControll); }

void CharacterControll::StoodBump() {
    if (SoundManager* sound = Sound()) sound->PlayPunchBody();
}

void CharacterControll::SteadyAfterBump() {
    // Clears the spin the contact gave the body.
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetAngularVelocity(engine::Vec3(0.0f));
}

// Big_Sqawn gets the count before StayDownUntilRevive, since DelayRevive sets HasIcon to 0. The
// push on the ragdoll comes last, after SetRagdoll(false); a respawn calls SetRagdoll(true).
void CharacterControll::VaChamManh() {
    Knocked("bump");
    if (SoundManager* sound = Sound()) sound->PlayBodyImpact();
    SetWhen_SpecialTrap(false);
    Set_Ani_When_Die();
    DestroyAura();
    Big_Sqawn(HasIcon);
    StayDownUntilRevive();
    SetRagdoll(false);
    AddForce_Ragdoll();
}

void CharacterControll::Die() {
    Knocked(isBoxing ? "duel" : "obstacle");
    Set_Ani_When_Die();
    DestroyAura();
    // A duel has no respawn: the loss follows 1.5 s later. Anywhere else the hero stays down until
    // it is revived.
    if (isBoxing) {
        engine::StartRoutine(*this, FinaleLoss());
    } else {
        StayDownUntilRevive();
    }
    SetRagdoll(false);
    if (::UiController* ui = GameManager::CurrentScreens()) {
        ui->TapBtn(false);
        ui->ShowHeart(false);
    }
}

engine::Routine CharacterControll::FinaleLoss() {
    co_await engine::Wait(kFinaleLossSeconds);
    if (::UiController* ui = GameManager::CurrentScreens())
        if (::UiLose* lose = ui->UiLose.Get()) lose->SetWhenLose();
    if (LevelManager* level = gameController.Get()) level->EndGame(LevelResult::Lose);
}

// Runs in three parts. First the hero gives up its icons, size, form and steering; after a seconds
// the body is restored and placed at the spawn of its stage; 0.01 s later isDie clears. lv is not
// touched, so the hero comes back on the stage where it fell.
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
    // Asked both before and after the wait, because the race may be decided while the hero lies
    // down; the camera's target is then left as it is.
    const auto undecided = [this] {
        const LevelManager* level = gameController.Get();
        return level && level->Result == LevelResult::NotDecided;
    };
    if (undecided()) {
        CameraController* camera = GameManager::CurrentCamera();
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
    // The bones go back to the pose saved in Start before the ragdoll is switched over, so the
    // hero does not stand up in its fallen shape.
    RestoreRagdollPose();
    SetRagdoll(true);
    if (const LevelManager* level = gameController.Get()) transform().SetPosition(level->GetPositonSqawn_Lv(lv, STT));
    transform().SetEulerAngles(engine::Vec3(0.0f));
    if (GameManager* game = GameManager::Instance()) game->Instan_Fx_Teleport(transform());
    engine::StartRoutine(*this, FadeIn());
    if (undecided())
        if (CameraController* camera = GameManager::CurrentCamera()) camera->target = &transform();
    isChoose_First_Icon = false;

    co_await engine::Wait(kStandUpSeconds);
    SetWhen_SpecialTrap(false);
    // Cleared last, once the hero is placed and has had a moment to stand up.
    isDie = false;
    GameEvents::Emit("respawned", {{"racer", RacerName()}, {"stage", lv}, {"form", ToString(TypeHuman)}});
}
