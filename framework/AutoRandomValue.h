#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateListener.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineScheduler.h"

// Behaviour of an animation state: some way into the state, draws a variant number into an
// integer parameter and fires a trigger (idle fidgets). Listens to the Animator on its object
// or above it.
class AutoRandomValue : public engine::Component, public engine::AnimatorStateListener {
public:
    std::string valueParameter;
    int minValue = 0;
    int maxValue = 0;
    // The draw is skipped while the parameter holds this value.
    int stopValue = 0;
    // Fired after the draw unless empty.
    std::string transitionParameter;
    // Share of the state's length to wait before the draw.
    float percentCompleteBeforeCallTrigger = 0.0f;
    bool shouldStop = false;
    // The animation state this behaviour belongs to; empty: every state.
    std::string stateName;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
    // Unless the parameter holds stopValue or shouldStop is set: draws minValue … maxValue
    // (both included) into it and fires transitionParameter.
    void SetTrigger();

private:
    // Awake: registers with the animator (a copy registers on its own).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    engine::Routine TriggerLater(float seconds);

    engine::Handle<engine::Animator> animator_;
    engine::RoutineHandle pending_;
};
