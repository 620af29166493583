/*
 * Waits for a share of an animation state's length, then draws a random integer into an animator
 * parameter. Entering a matching state starts the delayed routine, which ends in SetTrigger;
 * leaving it stops that routine and sets shouldStop, which SetTrigger checks again.
 */
#include "framework/AutoRandomValue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/routine/Wait.h"

void AutoRandomValue::Awake() {
    if (engine::Animator* animator = gameObject().GetComponentInParent<engine::Animator>()) {
        animator_ = animator;
        animator->AddStateListener(*this);
    }
}

void AutoRandomValue::OnEnable() { shouldStop = false; }

void AutoRandomValue::OnDisable() { shouldStop = true; }

void AutoRandomValue::OnDestroy() {
    // The animator may sit on a parent and outlive this component, so it must not keep the
    // reference it got in Awake.
    if (engine::Animator* animator = animator_.Get()) animator->RemoveStateListener(*this);
}

void AutoRandomValue::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& stateInfo, int) {
    if (!stateName.empty() && !stateInfo.IsName(stateName)) return;
    shouldStop = false;
    // One pending draw per visit: a draw left over from an earlier visit must not fire early.
    engine::StopRoutine(pending_);
    // With a share of 0.5 and a state length of 4, the draw comes after 2 seconds.
    if (gameObject().activeInHierarchy())
        pending_ = engine::StartRoutine(*this, TriggerLater(percentCompleteBeforeCallTrigger * stateInfo.length));
}

void AutoRandomValue::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& stateInfo, int) {
    if (!stateName.empty() && !stateInfo.IsName(stateName)) return;
    // Our states have no enclosing machine of their own: leaving the state is leaving it.
    shouldStop = true;
    engine::StopRoutine(pending_);
}

void AutoRandomValue::SetTrigger() {
    engine::Animator* animator = animator_.Get();
    if (!animator || shouldStop) return;
    // A drawn value equal to stopValue also blocks later draws until something else changes the
    // parameter.
    if (animator->GetInteger(valueParameter) == stopValue) return;
    animator->SetInteger(valueParameter, engine::Random::Int(minValue, maxValue));
    if (!transitionParameter.empty()) animator->SetTrigger(transitionParameter);
}

engine::Routine AutoRandomValue::TriggerLater(float seconds) {
    co_await engine::Wait(seconds);
    SetTrigger();
}
