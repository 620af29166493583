#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/AnimatorStateListener.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

// Animation parameters and a small state machine that renderers read to pose a model.
//
// Parameters are addressed by name or by the cached key StringToHash(name); both reach the same
// value. Setting an unknown parameter creates it with the setter's type; reading an unknown one
// (or one of another type) gives the type's default and logs a warning once per key.
// Triggers stay set until a transition that tests them fires or ResetTrigger clears them.
//
// With a controller, each layer sits in one state whose normalized time advances by
// Time::deltaTime × speed × the state's speed / its length once per frame, after every Update
// (AnimSystem). Transitions are tried then; at most one fires per layer per frame. While the
// component is disabled nothing advances; parameters, states and poses are kept.
//
// States may carry clips (AnimationClip). On its first tick the animator binds every child
// that a clip of its controller names (all of that name below it, inactive ones too, but not
// below another Animator) and remembers each one's local pose as its rest pose. Then each tick,
// after the transitions, it poses every bound child: rest plus the current state's movement,
// or rest alone when that state does not move it. A child moved meanwhile by something else
// (a limp ragdoll) is put back by the first tick after the animator is enabled again.
class Animator final : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // Copies the controller, parameters and speed; the copy starts in its default states and
    // has no listeners.
    Animator(const Animator& other);

    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Multiplies the passage of time of every layer (0 freezes the states).
    float speed = 1.0f;

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Replaces the controller: parameters become the controller's declared ones at their
    // defaults and every layer returns to its default state (entered on the next tick).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Parameters back to their defaults, every layer back to its default state; the states
    // being left get OnStateExit.
    void Rebind();

    // Parameters.
    void SetBool(std::string_view name, bool value);
    void SetBool(int key, bool value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int key, int value);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int key, float value);
    void SetTrigger(std::string_view name);
    void SetTrigger(int key);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int key);
    // A trigger also reads as a bool (set or not).
    bool GetBool(std::string_view name) const;
    bool GetBool(int key) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int key) const;
    float GetFloat(std::string_view name) const;
    float GetFloat(int key) const;
    bool HasParameter(int key) const { return FindParam(key) >= 0; }
    int parameterCount() const { return static_cast<int>(params_.size()); }

    // Layers: the controller's, or one base layer without a controller.
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;
    std::string_view GetLayerName(int layer) const;
    // Out-of-range layers log a warning once and read 0.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // States. Play switches at once (OnStateExit of the old state, OnStateEnter of the new),
    // even when the state is the current one. layer −1: the first layer that has the state.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Empty when the layer has no state.
    std::string_view currentStateName(int layer = 0) const;
    bool HasState(int layer, int stateHash) const;

    // Listeners: a component that also implements AnimatorStateListener. Held weakly; a
    // disabled listener component receives nothing.
    template <class T>
    void AddStateListener(T& listener) {
        static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<AnimatorStateListener, T>);
        AddListener(static_cast<Component&>(listener), static_cast<AnimatorStateListener&>(listener));
    }
    void RemoveStateListener(const AnimatorStateListener& listener);

    // One step of `deltaTime` seconds (AnimSystem calls it with Time::deltaTime each frame).
    void Tick(float deltaTime);

private:
    struct Param {
        int key;
        AnimatorParameterType type;
        float f;
        int i;
        bool b;
        std::string name;  // empty when it was created by key
    };
    struct LayerState {
        int state = -1;
        float normalizedTime = 0.0f;
        float weight = 1.0f;
        bool entered = false;
    };
    struct Listener {
        Handle<Component> owner;
        AnimatorStateListener* listener;
    };
    // One child a clip moves.
    struct Bound {
        int layer;
        int target;  // index into the layer's targets
        Handle<Transform> transform;
        Vec3 restPosition;
        Quat restRotation;
    };
    enum class Hook { Enter, Update, Exit };

    // OnEnable/OnDisable: (un)register with the AnimSystem, which ticks enabled animators.
    void OnEnable() override;
    void OnDisable() override;

    void ResetParams();
    void ResetLayers();
    int FindParam(int key) const;
    Param* ParamForSet(int key, std::string_view name, AnimatorParameterType type);
    const Param* ParamForGet(int key, std::string_view name, AnimatorParameterType type) const;
    void WarnOnce(int key, const std::string& message) const;
    std::string Describe(int key, std::string_view name) const;
    void SwitchState(int layer, int state, float normalizedTime);
    bool TryTransition(int layer);
    bool ConditionHolds(const AnimatorController::Condition& c) const;
    void AddListener(Component& owner, AnimatorStateListener& listener);
    void Notify(Hook hook, int layer);
    void Bind();
    // Every bound child back at rest; binding happens again on the next tick.
    void Unbind();
    void BindBelow(const Transform& parent, int layer, int target, const std::string& name);
    void Pose(int layer);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    std::vector<LayerState> layers_{LayerState{}};
    std::vector<Listener> listeners_;
    mutable std::vector<int> warned_;
    int dispatching_ = 0;
    std::vector<Bound> bound_;
    bool bindingsDone_ = false;
};

}  // namespace engine
