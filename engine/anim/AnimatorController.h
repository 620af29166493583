#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// How a transition condition compares its parameter with `threshold`.
enum class AnimatorConditionMode {
    If,        // bool or trigger is set
    IfNot,     // bool is clear
    Greater,   // float or int > threshold
    Less,      // float or int < threshold
    Equals,    // int == threshold
    NotEqual,  // int != threshold
};

// Plain description of a controller, the shape its JSON takes. Build it into an
// AnimatorController with AnimatorController::Create, which checks every reference.
struct AnimatorControllerDesc {
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct State {
        std::string name;
        float length = 1.0f;  // seconds of one pass at speed 1
        float speed = 1.0f;
        bool loop = true;
        // The state's movements; none: the animated children rest.
        std::vector<AnimationClip::Track> clip = {};
    };
    struct Condition {
        std::string parameter;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::vector<Condition> conditions;  // all must hold
        bool hasExitTime = false;
        float exitTime = 1.0f;  // normalized time of `from` after which the transition may fire
        bool canTransitionToSelf = false;  // any-state transitions only
    };
    struct Layer {
        std::string name;
        float defaultWeight = 1.0f;
        std::string defaultState;  // empty: the first state
        std::vector<State> states;
        std::vector<Transition> transitions;  // tried in order, any-state ones first
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
};

// A checked, immutable controller shared by every Animator that uses it. Names are resolved
// to indices once here so animators never look strings up per frame.
class AnimatorController {
public:
    struct State {
        std::string name;
        int nameHash;
        int fullPathHash;  // "Layer.State"
        float length;
        float speed;
        bool loop;
        std::shared_ptr<const AnimationClip> clip;  // null: no movements
        // Per entry of the layer's targets: the clip's track for it, or −1 (it rests).
        std::vector<int> targetTracks;
    };
    struct Condition {
        int parameter;  // index into parameters()
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // state index, −1 for any state
        int to;
        int firstCondition;
        int conditionCount;
        bool hasExitTime;
        float exitTime;
        bool canTransitionToSelf;
    };
    struct Layer {
        std::string name;
        float defaultWeight;
        int defaultState;
        std::vector<State> states;
        std::vector<Transition> transitions;  // any-state transitions first, then in order
        std::vector<Condition> conditions;
        // Every child name some state's clip moves; an animator binds these once.
        std::vector<std::string> targets;
    };

    // Checks and builds; null with `error` naming the layer, state, transition or parameter
    // at fault.
    static std::shared_ptr<const AnimatorController> Create(const AnimatorControllerDesc& desc, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorControllerDesc::Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }
    // Index of the parameter with this key, or −1.
    int FindParameter(int key) const;
    // Index of the state with this short-name or full-path hash in `layer`, or −1.
    int FindState(int layer, int hash) const;

private:
    AnimatorController() = default;
    std::string name_;
    std::vector<AnimatorControllerDesc::Parameter> parameters_;
    std::vector<int> parameterKeys_;
    std::vector<Layer> layers_;
};

}  // namespace engine
