#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateListener.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Behaviour of an animation state: while running only the leg layer plays; standing, the
// other layers play instead. Listens to the Animator on its object or above it.
class WeightAdjustor : public engine::Component, public engine::AnimatorStateListener {
public:
    int layerIndexLeg = 2;
    // The animation state this behaviour belongs to; empty: every state.
    std::string stateName;

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

private:
    // Awake: registers with the animator (a copy registers on its own).
    void Awake() override;
    void OnDestroy() override;

    engine::Handle<engine::Animator> animator_;
};
