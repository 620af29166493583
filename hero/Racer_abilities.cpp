// The ability sequences at obstacle pieces and their effect timers.
#include "hero/RacerAnimatorKeys.h"
#include "audio/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/tween/Tweens.h"
#include "hero/Racer.h"
#include "obstacles/EachTrapControll.h"
#include "obstacles/TrapControll.h"

namespace {
using namespace RacerAnimatorKeys;
constexpr float kIceAfterSeconds = 0.4f;
// The bat form steps back from the wall to throw its rope. Ten units (as the move was first
// written) took it out of the lane and away from the wall's top, so it climbed into the air
// for ever; one metre keeps it in the lane, under the top it climbs to.
constexpr float kBatStepBack = 1.0f;
}  // namespace

void Racer::Punch(float time) { engine::StartRoutine(*this, PunchSequence(time, kPunch, false)); }

void Racer::Thor(float time) { engine::StartRoutine(*this, PunchSequence(time, kAttack, true)); }

// Serves both Punch and Thor: the pose is held for `time` seconds, and only then are the icon
// check and the piece's flag dealt with and the racer sent back to Run.
engine::Routine Racer::PunchSequence(float time, int animation, bool hammer) {
    SetBool(animation, true);
    if (hammer) SetFxHammerThor(true);
    co_await engine::Wait(time);
    Check_Decreate_Icon(&::EachTrapControll::False_Wall);
    if (hammer) SetFxHammerThor(false);
    SetBool(animation, false);
    // Read after the wait, when the handle may be empty.
    if (::EachTrapControll* piece = EachTrapControll.Get()) piece->isTrap = false;
    ChageState(characterState::Run);
}

// The two routines run side by side. With a `time` of 1.0 the lane turns to ice at 0.4 s, while
// the racer holds the pose until 1.0 s.
void Racer::FrozenMan(float time) {
    engine::StartRoutine(*this, FreezeSequence(time));
    engine::StartRoutine(*this, IceSequence());
}

engine::Routine Racer::FreezeSequence(float time) {
    SetBool(kFrozen, true);
    co_await engine::Wait(time);
    SetBool(kFrozen, false);
    if (::EachTrapControll* piece = EachTrapControll.Get()) {
        // Keeps ReactPassing from starting the freeze again on this piece.
        piece->isIce = true;
        piece->isTrap = false;
    }
    ChageState(characterState::Run);
}

engine::Routine Racer::IceSequence() {
    co_await engine::Wait(kIceAfterSeconds);
    Check_Decreate_Icon(&::EachTrapControll::False_Ice);
    // The flag sits on the lane, not on the racer: Run, ReactPassing and ExitTrap all read it for
    // whichever racer is on that lane.
    if (::TrapControll* lane = TrapControll.Get()) lane->isIce = true;
    if (SoundManager* sound = Sound()) sound->PlayIce();
}

// Three timers start together: the step back, the rope's growth after time_Delay_day, and the
// climb after `time`. None waits for another, so their order comes from the values passed in.
void Racer::BatMan(float time_Move, float time, float time_Delay_day, float time_day) {
    engine::Transform& self = transform();
    engine::Tweens::MoveZ(self, self.position().z - kBatStepBack, time_Move);
    if (engine::GameObject* rope = Day.Get()) rope->SetActive(true);
    engine::StartRoutine(*this, RopeOut(time_Delay_day, time_day));
    engine::StartRoutine(*this, ClimbAfter(time));
}

engine::Routine Racer::RopeOut(float wait, float time_day) {
    co_await engine::Wait(wait);
    if (engine::GameObject* rope = Day.Get()) engine::Tweens::ScaleY(rope->transform(), 1.0f, time_day);
}

engine::Routine Racer::ClimbAfter(float wait) {
    co_await engine::Wait(wait);
    isClimb = true;
}

void Racer::Reset_Day() {
    engine::GameObject* rope = Day.Get();
    if (!rope) return;
    // Height 0 is where RopeOut starts from; at full height its scaling to 1 would show no growth.
    rope->transform().SetLocalScale(engine::Vec3(1.0f, 0.0f, 1.0f));
    rope->SetActive(false);
}

// The coroutine keeps the pointer, not a copy, so the list must outlive both waits. With `before`
// 0.5 and `time` 2 the effects are on from 0.5 s to 2.5 s.
engine::Routine Racer::FxTimer(const FxList* list, float before, float time) {
    co_await engine::Wait(before);
    SwitchFx(*list, true);
    co_await engine::Wait(time);
    SwitchFx(*list, false);
}

// Here and for Rockman, `time` is the delay and `time1` the duration.
void Racer::Turn_Fx_Hulk(float time, float time1) { engine::StartRoutine(*this, FxTimer(&FxHulk, time, time1)); }
void Racer::Turn_Fx_Rockman(float time, float time1) { engine::StartRoutine(*this, FxTimer(&FxRockMan, time, time1)); }
void Racer::Turn_Fx_Thor(float TimeBefore, float time) { engine::StartRoutine(*this, FxTimer(&FxThor, TimeBefore, time)); }
void Racer::Turn_Fx_Frozenman(float timeBefore, float time) {
    engine::StartRoutine(*this, FxTimer(&FxFrozenMan, timeBefore, time));
}
void Racer::Turn_Fx_Batman(float timeBefore, float time) {
    engine::StartRoutine(*this, FxTimer(&FxBatMan, timeBefore, time));
}
