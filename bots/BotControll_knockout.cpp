// How a bot meets pick-ups, fall hazards and bumps, its knock-out and respawn.
#include "hero/RacerAnimatorKeys.h"
#include "bots/BotControll.h"
#include "data/catalogues/DataGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Wait.h"
#include "framework/GameEvents.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "hero/Ui_LootControll.h"

namespace {
using namespace RacerAnimatorKeys;
}  // namespace

// Multiplies the agent's current speed, so calls compound: two calls with 0.5 leave a quarter of
// it. RestoreSpeed ends any number of them at once, because it writes speed_Save instead of
// dividing back.
void BotControll::ScaleSpeed(float factor) {
    if (engine::NavAgent* agent = NavAgent.Get()) agent->SetSpeed(agent->speed() * factor);
}

void BotControll::RestoreSpeed() {
    if (engine::NavAgent* agent = NavAgent.Get()) agent->SetSpeed(speed_Save);
}

void BotControll::Tripped(bool) {
    if (engine::NavAgent* agent = NavAgent.Get(); agent && agent->isActiveAndEnabled()) agent->SetStopped(true);
}

void BotControll::GotUp(bool) {
    engine::NavAgent* agent = NavAgent.Get();
    // Stricter than Tripped: a destination is set below, so the agent must also stand on the mesh.
    // A bot that gets up while SetWhen_SpecialTrap has its agent disabled leaves here, still
    // without a new path.
    if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return;
    agent->SetStopped(false);
    SetDestination(Destination);
}

void BotControll::CheckVacham(CharacterControll& characterControll) { Bump(characterControll); }

void BotControll::CheckVachamBot(BotControll& botControll) { Bump(botControll); }

// HasCurrentState is asked first because the machine has no state before the race starts. A bot in
// a state other than FindPlayer carries on with it.
void BotControll::StoodBump() {
    // The chase is over.
    if (BotFSM->HasCurrentState() && BotFSM->GetCurrentState() == static_cast<int>(::BotState::FindPlayer))
        ChageState(::BotState::GoBridge);
}

void BotControll::SteadyAfterBump() {
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetVelocity(engine::Vec3(0.0f));
}

void BotControll::VaChamManh() {
    Knocked("bump");
    // Takes HasIcon while it still holds the bot's count; DelayRevive sets it to zero.
    Big_Sqawn(HasIcon);
    DestroyAura();
    StayDownUntilRevive();
    // False is the knocked-down side of the switch; DelayRevive passes true when the bot stands
    // again. The push comes after it.
    SetRagdoll(false);
    AddForce_Ragdoll();
}

void BotControll::Die() {
    Knocked("obstacle");
    Set_Ani_When_Die();
    DestroyAura();
    StayDownUntilRevive();
    SetRagdoll(false);
}

// Runs in two halves around the wait. The first takes away icons, size and borrowed form and holds
// the bot in Idle with isDie set; the second moves it to its respawn point and starts it hunting
// again.
engine::Routine BotControll::DelayRevive(float a) {
    if (::Ui_LootControll* counter = Ui_LootControll.Get()) counter->Set_False_Icon();
    TrueBridge = false;
    isDetect = false;
    Reset_Size();
    HasIcon = 0;
    HasIcon_inMap = 0;
    ChageState(::BotState::Idle);
    isDie = true;
    List_Fx_Loot.clear();
    if (engine::NavAgent* agent = NavAgent.Get(); agent && agent->isActiveAndEnabled() && agent->isOnNavMesh())
        agent->SetStopped(true);
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(kFall, false);
    TypeHuman = TypeOwner;
    SetHero(static_cast<int>(TypeOwner));

    co_await engine::Wait(a);
    if (engine::Collider* volume = colli.Get()) volume->SetTrigger(false);
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetKinematic(false);
    RestoreRagdollPose();
    SetRagdoll(true);
    // Without a level the bot gets up where it lies.
    if (const LevelManager* level = gameController.Get()) transform().SetPosition(level->GetPositonSqawn_Lv(lv, STT));
    transform().SetEulerAngles(engine::Vec3(0.0f));
    if (GameManager* game = GameManager::Instance()) game->Instan_Fx_Teleport(transform());
    engine::StartRoutine(*this, FadeIn());
    isChoose_First_Icon = false;
    isDie = false;
    // Must follow SetPosition: it enables the agent and warps it to the transform's position, so
    // called earlier it would tie the agent to the place of the fall. It also comes before the
    // SetStopped call below, which skips a disabled agent.
    SetWhen_SpecialTrap(false);
    if (engine::NavAgent* agent = NavAgent.Get(); agent && agent->isActiveAndEnabled()) agent->SetStopped(false);
    GameEvents::Emit("respawned", {{"racer", RacerName()}, {"stage", lv}, {"form", ToString(TypeHuman)}});
    // Last, so that the hunt starts with isDie cleared, the agent running and HasIcon at zero.
    ChageState(::BotState::FindIcon);
}
