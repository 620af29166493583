/*
 * Switches animation layers fully on or off as the character starts or stops running, driven by
 * state callbacks from the animator it registered with on waking.
 */
#include "framework/WeightAdjustor.h"

#include "engine/core/GameObject.h"
#include "framework/CharacterAnimatorHashedKey.h"

void WeightAdjustor::Awake() {
    if (engine::Animator* animator = gameObject().GetComponentInParent<engine::Animator>()) {
        animator_ = animator;
        animator->AddStateListener(*this);
    }
}

void WeightAdjustor::OnDestroy() {
    // The handle yields null when no animator was found or it has already been destroyed.
    if (engine::Animator* animator = animator_.Get()) animator->RemoveStateListener(*this);
}

void WeightAdjustor::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                   int layerIndex) {
    if (!stateName.empty() && !stateInfo.IsName(stateName)) return;
    const bool running = animator.GetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run));
    const bool legLayer = layerIndex == layerIndexLeg;
    // Equal flags give full weight: with leg layer 2, running gives layer 2 weight 1 and layer 0
    // weight 0; standing swaps them.
    animator.SetLayerWeight(layerIndex, legLayer == running ? 1.0f : 0.0f);
}
