#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Implemented by a component that reacts to an Animator's states (the behaviours attached to
// animation states in content). Register with Animator::AddStateListener; the animator holds it
// weakly through its component, so a destroyed listener is simply skipped.
class AnimatorStateListener {
public:
    // The layer entered a state (its first tick, a transition, or Play).
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    // Each tick the layer spends in a state, after its time advanced.
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    // The layer is leaving the state (a transition, Play, or Rebind).
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}

protected:
    ~AnimatorStateListener() = default;
};

}  // namespace engine
