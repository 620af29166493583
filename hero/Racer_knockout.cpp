// What every racer shares of pick-ups, fall hazards, bumps and knock-outs: the timed
// sequences, the poses, the ragdoll, the throw, the bump rule.
#include "hero/RacerAnimatorKeys.h"
#include "audio/SoundManager.h"
#include "data/catalogues/DataGame.h"
#include "data/catalogues/TemplateStorage.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "framework/GameEvents.h"
#include "hero/Racer.h"

namespace {
using namespace RacerAnimatorKeys;
constexpr float kSlipSeconds = 2.5f;
constexpr float kWindSeconds = 2.6f;
// One frame of the fall pose.
constexpr float kPoseSeconds = 0.00001f;
constexpr float kReleaseAfterLeaving = 1.5f;
constexpr float kReleaseWhileDown = 3.0f;
constexpr float kSteadySeconds = 0.3f;
}  // namespace

// Each component is checked by itself and the routine starts in any case, so a racer that lacks a
// collider or a body still gets its revival. Without DataGame the wait is 0.
void Racer::StayDownUntilRevive() {
    if (engine::Collider* volume = colli.Get()) volume->SetTrigger(true);
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetKinematic(true);
    engine::StartRoutine(*this, DelayRevive(DataGame ? DataGame->Time_Revive_After_Vacham : 0.0f));
}

// The three pick-ups follow one pattern: the event first, then a routine that undoes the effect
// when its time is over. Without DataGame the time is 0.
void Racer::SpeedUp() {
    GameEvents::Emit("pickup", {{"racer", RacerName()}, {"kind", "SpeedUp"}});
    engine::StartRoutine(*this, Delay_SpeedUp(DataGame ? DataGame->Time_SpeedUp : 0.0f));
}

void Racer::SpeedDown() {
    GameEvents::Emit("pickup", {{"racer", RacerName()}, {"kind", "SpeedDown"}});
    engine::StartRoutine(*this, Delay_SpeedDown(DataGame ? DataGame->Time_SpeedDown : 0.0f));
}

void Racer::Sword() {
    GameEvents::Emit("pickup", {{"racer", RacerName()}, {"kind", "Sword"}});
    engine::StartRoutine(*this, Delay_Sword(DataGame ? DataGame->Time_Sword : 0.0f));
}

// Both speed pick-ups: the factors of overlapping ones multiply, and the first to end
// restores the base speed for all.
engine::Routine Racer::SpeedFor(float a, float factor, SpeedEffect effect) {
    if (SoundManager* sound = Sound()) sound->PlayItem_powerup();
    if (TemplateStorage* storage = TemplateStorage::Instance()) (storage->*effect)(a, gameObject());
    ScaleSpeed(factor);
    co_await engine::Wait(a);
    // RestoreSpeed gets no factor, so it has to set the base speed outright instead of dividing.
    // With two overlapping factors of 1.5 the racer runs at 2.25 times its speed; the first end
    // brings it to 1, and the second finds it there already.
    RestoreSpeed();
}

engine::Routine Racer::Delay_SpeedUp(float a) {
    co_await SpeedFor(a, DataGame ? DataGame->SpeedUp : 1.0f, &TemplateStorage::Instan_FxSpeedup);
}

engine::Routine Racer::Delay_SpeedDown(float a) {
    co_await SpeedFor(a, DataGame ? DataGame->SpeedDown : 1.0f, &TemplateStorage::Instan_FxSlow);
}

engine::Routine Racer::Delay_Sword(float a) {
    if (SoundManager* sound = Sound()) sound->PlayItem_powerup();
    // LosesBumpAgainst reads this flag on both sides: while it is set, the racer can lose a bump
    // only to another armed racer.
    hasWeapon = true;
    if (TemplateStorage* storage = TemplateStorage::Instance()) storage->Instan_FxSword(a, gameObject());
    co_await engine::Wait(a);
    hasWeapon = false;
}

void Racer::EnterFallHazard(std::string_view tag) {
    // isTrap is set before the routine starts, so a second hazard met during the fall is ignored.
    // Getting up at the end of TripFor does not clear it here; Delay_Trap_Fall does, started when
    // the hazard is left.
    if (isTrap || isDie) return;
    isTrap = true;
    GameEvents::Emit("hazard", {{"racer", RacerName()}, {"kind", tag}});
    if (tag == "Wind") engine::StartRoutine(*this, Delay_Trap_Wind(kWindSeconds));
    else if (tag == "Pond") engine::StartRoutine(*this, Delay_Trap_Pond(kSlipSeconds));
    else engine::StartRoutine(*this, Delay_Trap_Banana(kSlipSeconds));
}

void Racer::LeaveFallHazard() {
    // A racer that cannot move yet gets the longer time, which outlasts the fall itself: tripped
    // at 0 s and out of the hazard at 0.4 s, it gets up at about 2.5 s and can be caught again at
    // 3.4 s.
    engine::StartRoutine(*this, Delay_Trap_Fall(CanMove ? kReleaseAfterLeaving : kReleaseWhileDown));
}

// Every hazard: down, the fall pose for one frame, up again after its time.
engine::Routine Racer::TripFor(int pose, bool wind, float a) {
    Tripped(wind);
    SetBool(pose, true);
    co_await engine::Wait(kPoseSeconds);
    // The pose is only a trigger for the animation, so it is switched off long before GotUp; left
    // on, it could start the fall again.
    SetBool(pose, false);
    co_await engine::Wait(a);
    GotUp(wind);
}

engine::Routine Racer::Delay_Trap_Banana(float a) { co_await TripFor(kFall, false, a); }
engine::Routine Racer::Delay_Trap_Pond(float a) { co_await TripFor(kFall, false, a); }
engine::Routine Racer::Delay_Trap_Wind(float a) { co_await TripFor(kFallWind, true, a); }

engine::Routine Racer::Delay_Trap_Fall(float a) {
    co_await engine::Wait(a);
    isTrap = false;
}

void Racer::Bump(Racer& other) {
    GameEvents::Emit("bump", {{"racer", RacerName()}, {"other", other.RacerName()}});
    // Both sides of one contact are judged as they met: the side that went down first in it
    // still counts as standing for the other, so two armed racers both go down.
    const bool otherDown =
        other.isDie && !(other.bumpedOutBy_.Get() == this && other.bumpedOutFrame_ == engine::Time::frameCount);
    // Only this racer's own lane state is asked for, because the other racer's lane state belongs
    // to its own call of Bump.
    if (!OnBridge && !isDie && !otherDown && !isTrap && !other.isTrap) {
        if (LosesBumpAgainst(other)) {
            // The record is written before the knock-out runs, so that the other racer's Bump in
            // the same frame finds it and still treats this racer as standing.
            bumpedOutBy_ = &other;
            bumpedOutFrame_ = engine::Time::frameCount;
            VaChamManh();
            return;
        }
        StoodBump();
    }
    // Reached by a racer that stood the bump, and also by one to which the rule was not applied
    // because it was on a lane, down or caught.
    engine::StartRoutine(*this, Delay_Impact(kSteadySeconds));
}

void Racer::Knocked(std::string_view cause) {
    GameEvents::Emit("knocked_out", {{"racer", RacerName()}, {"stage", lv}, {"cause", cause}});
    ShowKnockedOut(true);
    if (SoundManager* sound = Sound()) sound->Vibrate(SoundManager::Rumble::KnockOut);
}

engine::Routine Racer::Delay_Impact(float a) {
    co_await engine::Wait(a);
    SteadyAfterBump();
}

// A knock-out can come in the middle of any of these poses, so all are cleared without asking
// which one is on.
void Racer::Set_Ani_When_Die() {
    static constexpr const char* kLaneAndAbilityPoses[] = {"Climb", "Climb1", "Swing", "Fly",    "Fly1", "Fly2",
                                                           "Punch", "Attack", "Swim",  "Swim1", "Frozen"};
    if (engine::Animator* animator = Animator.Get())
        for (const char* pose : kLaneAndAbilityPoses) animator->SetBool(pose, false);
}

// Parts and main body get opposite settings, so either the racer is moved as one body or its limbs
// move freely. The animator goes off with the limp body, since it would otherwise keep writing its
// poses over the physics.
void Racer::SetRagdoll(bool isTrue) {
    for (const auto& part : Ragdoll)
        if (engine::Rigidbody* body = part.Get()) body->SetKinematic(isTrue);
    if (engine::Animator* animator = Animator.Get()) animator->SetEnabled(isTrue);
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetKinematic(!isTrue);
}

// The root part must be dynamic by now, so SetRagdoll(false) comes first: a kinematic body does
// not answer to an impulse.
void Racer::AddForce_Ragdoll() {
    if (Ragdoll.empty() || !DataGame) return;
    if (engine::Rigidbody* root = Ragdoll.front().Get()) root->AddForce(DataGame->Force, engine::ForceMode::Impulse);
}

// Without swords, 3 icons lose to 5, and at 4 against 4 neither side loses. An armed racer with 0
// icons beats an unarmed one with 9; two armed racers both lose.
bool Racer::LosesBumpAgainst(const Racer& other) const {
    return other.hasWeapon || (!hasWeapon && HasIcon < other.HasIcon);
}

void Racer::SaveRagdollPose() {
    ragdollPose_.clear();
    ragdollPose_.reserve(Ragdoll.size());
    for (const auto& part : Ragdoll) {
        const engine::Rigidbody* body = part.Get();
        // A missing part still takes an entry, so that entry i of the poses belongs to entry i of
        // Ragdoll when they are put back.
        if (body) ragdollPose_.push_back({body->transform().localPosition(), body->transform().localRotation()});
        else ragdollPose_.push_back({engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)});
    }
}

void Racer::RestoreRagdollPose() {
    // The second bound makes this do nothing when no pose has been saved yet.
    for (std::size_t i = 0; i < Ragdoll.size() && i < ragdollPose_.size(); ++i) {
        engine::Rigidbody* body = Ragdoll[i].Get();
        if (!body) continue;
        body->transform().SetLocalPosition(ragdollPose_[i].position);
        body->transform().SetLocalRotation(ragdollPose_[i].rotation);
        // What is left of the throw is taken out too, so the parts do not carry it into the next
        // time they go limp.
        body->SetVelocity(engine::Vec3(0.0f));
        body->SetAngularVelocity(engine::Vec3(0.0f));
    }
}
