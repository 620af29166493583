/*
 * Plays a shared, read-only controller on one object: each layer has a current state and a
 * normalized time, and parameters steer the switches. SetController copies the parameters and
 * resets the layers; the setters and getters work on that copy by name hash. Tick, driven by
 * AnimSystem, takes the layers in order: enter, advance time, notify, try one transition, pose the
 * children. Listeners run between these steps and may switch the state or even the controller, so
 * Tick and SwitchState check again after notifying.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    return "?";
}

// Warnings about layer indices share the once-per-key list with parameters.
int LayerWarnKey(int layer) {
    return static_cast<int>(static_cast<unsigned>(AnimatorHash("#layer")) + static_cast<unsigned>(layer));
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// A copy shares the controller and takes the current parameter values, but its layers start afresh
// in their default states. Bindings and listeners stay behind, since bindings point at the other
// object's children.
Animator::Animator(const Animator& other)
    : Component(other), speed(other.speed), controller_(other.controller_), params_(other.params_) {
    ResetLayers();
}

// Unbind comes first to put the children back to rest; otherwise the next Bind would record an
// animated pose as rest. Parameters keep the controller's order, because conditions refer to them
// by index. Listeners get no Exit for the states left.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    Unbind();
    controller_ = std::move(controller);
    params_.clear();
    if (controller_)
        for (const auto& p : controller_->parameters())
            params_.push_back({AnimatorHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool, p.name});
    ResetLayers();
}

// Unlike SetController, this sends Exit for entered states, and does so before the reset, while
// their info can still be read. Bindings are kept.
void Animator::Rebind() {
    for (int l = 0; l < layerCount(); ++l)
        if (layers_[l].entered && layers_[l].state >= 0) Notify(Hook::Exit, l);
    ResetParams();
    ResetLayers();
}

// Declared parameters come first in params_, so their indices match the controller's list. Later
// ones were added by a setter; they go to zero but are not removed.
void Animator::ResetParams() {
    const std::size_t declared = controller_ ? controller_->parameters().size() : 0;
    for (std::size_t i = 0; i < params_.size(); ++i) {
        Param& p = params_[i];
        if (i < declared) {
            const auto& d = controller_->parameters()[i];
            p.f = d.defaultFloat;
            p.i = d.defaultInt;
            p.b = d.defaultBool;
        } else {
            p.f = 0.0f;
            p.i = 0;
            p.b = false;
        }
    }
}

void Animator::ResetLayers() {
    const std::size_t count = controller_ && !controller_->layers().empty() ? controller_->layers().size() : 1;
    layers_.assign(count, LayerState{});
    if (!controller_) return;
    for (std::size_t l = 0; l < controller_->layers().size(); ++l) {
        layers_[l].state = controller_->layers()[l].defaultState;
        layers_[l].weight = controller_->layers()[l].defaultWeight;
    }
}

// ---- Parameters ----

int Animator::FindParam(int key) const {
    for (std::size_t i = 0; i < params_.size(); ++i)
        if (params_[i].key == key) return static_cast<int>(i);
    return -1;
}

std::string Animator::Describe(int key, std::string_view name) const {
    const std::string owner = "Animator on '" + gameObject().name() + "'";
    if (name.empty()) {
        const int i = FindParam(key);
        if (i >= 0 && !params_[i].name.empty()) name = params_[i].name;
    }
    return owner + ": parameter " + (name.empty() ? "with key " + std::to_string(key) : "'" + std::string(name) + "'");
}

// Stops a mistake repeated each frame from flooding the log. Parameters, layers and states share
// the list, so a different warning under the same key is dropped too.
void Animator::WarnOnce(int key, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(message);
}

// Setting an unknown parameter creates it with the type of the call. It goes at the end, so the
// indices in conditions stay right. The pointer is good only until another parameter is added; it
// is null on a type mismatch, and the setters then change nothing.
Animator::Param* Animator::ParamForSet(int key, std::string_view name, AnimatorParameterType type) {
    const int i = FindParam(key);
    if (i < 0) {
        params_.push_back({key, type, 0.0f, 0, false, std::string(name)});
        return &params_.back();
    }
    Param& p = params_[i];
    if (p.name.empty() && !name.empty()) p.name = name;
    if (p.type != type) {
        WarnOnce(key, Describe(key, name) + " is " + TypeName(p.type) + ", not " + TypeName(type));
        return nullptr;
    }
    return &p;
}

const Animator::Param* Animator::ParamForGet(int key, std::string_view name, AnimatorParameterType type) const {
    const int i = FindParam(key);
    if (i < 0) {
        WarnOnce(key, Describe(key, name) + " does not exist");
        return nullptr;
    }
    const Param& p = params_[i];
    // A trigger can be read as a bool, as both are kept in `b`, but ParamForSet does not let
    // SetBool write one.
    const bool fits = p.type == type || (type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger);
    if (!fits) {
        WarnOnce(key, Describe(key, name) + " is " + TypeName(p.type) + ", not " + TypeName(type));
        return nullptr;
    }
    return &p;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = ParamForSet(AnimatorHash(name), name, AnimatorParameterType::Bool)) p->b = value;
}
void Animator::SetBool(int key, bool value) {
    if (Param* p = ParamForSet(key, {}, AnimatorParameterType::Bool)) p->b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = ParamForSet(AnimatorHash(name), name, AnimatorParameterType::Int)) p->i = value;
}
void Animator::SetInteger(int key, int value) {
    if (Param* p = ParamForSet(key, {}, AnimatorParameterType::Int)) p->i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = ParamForSet(AnimatorHash(name), name, AnimatorParameterType::Float)) p->f = value;
}
void Animator::SetFloat(int key, float value) {
    if (Param* p = ParamForSet(key, {}, AnimatorParameterType::Float)) p->f = value;
}
// A trigger stays set, over many ticks if need be, until a transition that tests it is taken,
// ResetTrigger clears it or the parameters are reset.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = ParamForSet(AnimatorHash(name), name, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::SetTrigger(int key) {
    if (Param* p = ParamForSet(key, {}, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = ParamForSet(AnimatorHash(name), name, AnimatorParameterType::Trigger)) p->b = false;
}
void Animator::ResetTrigger(int key) {
    if (Param* p = ParamForSet(key, {}, AnimatorParameterType::Trigger)) p->b = false;
}

bool Animator::GetBool(std::string_view name) const {
    const Param* p = ParamForGet(AnimatorHash(name), name, AnimatorParameterType::Bool);
    return p && p->b;
}
bool Animator::GetBool(int key) const {
    const Param* p = ParamForGet(key, {}, AnimatorParameterType::Bool);
    return p && p->b;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = ParamForGet(AnimatorHash(name), name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
int Animator::GetInteger(int key) const {
    const Param* p = ParamForGet(key, {}, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = ParamForGet(AnimatorHash(name), name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int key) const {
    const Param* p = ParamForGet(key, {}, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}

// ---- Layers ----

int Animator::GetLayerIndex(std::string_view name) const {
    if (!controller_) return name == "Base Layer" ? 0 : -1;
    const auto& layers = controller_->layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string_view Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    if (!controller_ || controller_->layers().empty()) return "Base Layer";
    return controller_->layers()[layer].name;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        WarnOnce(LayerWarnKey(layer), "Animator on '" + gameObject().name() + "': layer index " + std::to_string(layer) + " is out of range");
        return;
    }
    layers_[layer].weight = weight;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        WarnOnce(LayerWarnKey(layer), "Animator on '" + gameObject().name() + "': layer index " + std::to_string(layer) + " is out of range");
        return 0.0f;
    }
    return layers_[layer].weight;
}

// ---- States ----

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(AnimatorHash(stateName), layer, normalizedTime);
}

// A negative layer searches them all and switches only the first that has the state. The switch
// happens at once, so listeners hear Exit and Enter inside this call.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (controller_) {
        const int first = layer < 0 ? 0 : layer;
        const int last = layer < 0 ? static_cast<int>(controller_->layers().size()) - 1 : layer;
        for (int l = first; l <= last; ++l) {
            const int s = controller_->FindState(l, stateHash);
            if (s >= 0) {
                SwitchState(l, s, normalizedTime);
                return;
            }
        }
    }
    WarnOnce(stateHash, "Animator on '" + gameObject().name() + "': no state with hash " + std::to_string(stateHash) +
                            (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return info;
    const auto& s = controller_->layers()[layer].states[layers_[layer].state];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    // Passed on unwrapped: 2.3 in a looping state means the third pass, 30 percent in.
    info.normalizedTime = layers_[layer].normalizedTime;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    info.valid = true;
    return info;
}

std::string_view Animator::currentStateName(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return {};
    return controller_->layers()[layer].states[layers_[layer].state].name;
}

bool Animator::HasState(int layer, int stateHash) const {
    return controller_ && controller_->FindState(layer, stateHash) >= 0;
}

// Exit goes out before the layer changes, so its info describes the state being left; Enter
// follows with the new one. A state that was never entered sends no Exit, which keeps the calls
// paired.
void Animator::SwitchState(int layer, int state, float normalizedTime) {
    if (layers_[layer].entered) Notify(Hook::Exit, layer);
    // A listener may have switched the controller away under us.
    if (!controller_ || layer >= layerCount() ||
        state >= static_cast<int>(controller_->layers()[layer].states.size()))
        return;
    layers_[layer].state = state;
    layers_[layer].normalizedTime = normalizedTime;
    layers_[layer].entered = true;
    Notify(Hook::Enter, layer);
}

bool Animator::ConditionHolds(const AnimatorController::Condition& c) const {
    const Param& p = params_[c.parameter];
    const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
    switch (c.mode) {
        case AnimatorConditionMode::If: return p.b;
        case AnimatorConditionMode::IfNot: return !p.b;
        case AnimatorConditionMode::Greater: return value > c.threshold;
        case AnimatorConditionMode::Less: return value < c.threshold;
        // The threshold is cut to a whole number first, so 2.9 is compared as 2.
        case AnimatorConditionMode::Equals: return p.i == static_cast<int>(c.threshold);
        case AnimatorConditionMode::NotEqual: return p.i != static_cast<int>(c.threshold);
    }
    return false;
}

// Transitions are tried in listed order and the first that fits is taken, at most one per call, so
// their order is their priority.
bool Animator::TryTransition(int layer) {
    const auto& def = controller_->layers()[layer];
    const LayerState& ls = layers_[layer];
    for (const auto& t : def.transitions) {
        if (t.from >= 0 && t.from != ls.state) continue;
        // Without this, an any-state transition whose conditions keep holding would restart its
        // target state on each tick.
        if (t.from < 0 && t.to == ls.state && !t.canTransitionToSelf) continue;
        // The time is not wrapped: with an exit time of 0.9, a looping state waits at 0.85 but
        // passes at 1.2, early in its second pass.
        if (t.hasExitTime && ls.normalizedTime < t.exitTime) continue;
        bool holds = true;
        for (int c = 0; c < t.conditionCount && holds; ++c) holds = ConditionHolds(def.conditions[t.firstCondition + c]);
        if (!holds) continue;
        // The transition consumes the triggers it tested.
        for (int c = 0; c < t.conditionCount; ++c) {
            Param& p = params_[def.conditions[t.firstCondition + c].parameter];
            if (p.type == AnimatorParameterType::Trigger) p.b = false;
        }
        // Triggers are cleared before the switch, so one that a listener sets again during Exit or
        // Enter is not lost. `ls` must not be used afterwards, as a listener can rebuild layers_.
        SwitchState(layer, t.to, 0.0f);
        return true;
    }
    return false;
}

void Animator::Tick(float deltaTime) {
    if (!controller_) return;
    // Held for the tick: a listener may replace the controller.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    // While `keep` holds the old controller no new one can take its address, so comparing pointers
    // reliably shows a replacement.
    const AnimatorController* controller = keep.get();
    for (int l = 0; l < layerCount(); ++l) {
        if (layers_[l].state < 0) continue;
        // A default state is entered on the first tick, not when the controller is set, so
        // listeners added in between still hear Enter.
        if (!layers_[l].entered) {
            layers_[l].entered = true;
            Notify(Hook::Enter, l);
        }
        if (controller_.get() != controller || layers_[l].state < 0) return;
        const auto& s = controller->layers()[l].states[layers_[l].state];
        // Time counts in passes through the state: with `speed` 1, 0.1 s at state speed 2 and
        // length 0.5 s adds 0.4.
        layers_[l].normalizedTime += deltaTime * speed * s.speed / s.length;
        Notify(Hook::Update, l);
        if (controller_.get() != controller) return;
        TryTransition(l);
        if (controller_.get() != controller) return;
        // Posing comes last, so a state switched to in this tick is shown in the same tick.
        Pose(l);
    }
}

// ---- Clips ----

void Animator::Bind() {
    // Binding waits for the first Pose after a controller is set and takes the children's local
    // pose at that moment as rest. A child added later is not found until the next Unbind. The
    // flag is set even when nothing matches, so the search is not repeated each tick.
    bindingsDone_ = true;
    bound_.clear();
    for (int l = 0; l < static_cast<int>(controller_->layers().size()); ++l) {
        const auto& targets = controller_->layers()[l].targets;
        for (int t = 0; t < static_cast<int>(targets.size()); ++t) BindBelow(transform(), l, t, targets[t]);
    }
}

// Goes on below a match, so every child of that name is bound, even one inside another, except
// under nested animators.
void Animator::BindBelow(const Transform& parent, int layer, int target, const std::string& name) {
    for (Transform* child : parent.children()) {
        // A nested animator poses its own subtree.
        if (child->gameObject().GetComponent<Animator>()) continue;
        if (child->gameObject().name() == name)
            bound_.push_back({layer, target, Handle<Transform>(*child), child->localPosition(), child->localRotation()});
        BindBelow(*child, layer, target, name);
    }
}

void Animator::Unbind() {
    for (const Bound& b : bound_)
        if (Transform* t = b.transform.Get()) {
            t->SetLocalPosition(b.restPosition);
            t->SetLocalRotation(b.restRotation);
        }
    bound_.clear();
    bindingsDone_ = false;
}

void Animator::Pose(int layer) {
    if (!bindingsDone_) Bind();
    if (bound_.empty()) return;
    const auto& state = controller_->layers()[layer].states[layers_[layer].state];
    float passes = layers_[layer].normalizedTime;
    // A loop keeps the fraction, so 2.3 becomes 0.3, or 0.6 s in a state 2 s long. Otherwise the
    // value stops at the ends, and 1.4 holds the last moment.
    passes = state.loop ? passes - std::floor(passes) : std::clamp(passes, 0.0f, 1.0f);
    const float time = passes * state.length;
    for (const Bound& b : bound_) {
        if (b.layer != layer) continue;
        Transform* t = b.transform.Get();
        if (!t) continue;
        // Starting from rest each time keeps offsets from adding up over ticks, and returns a
        // child to rest when the current state has no track for it.
        Vec3 position = b.restPosition;
        Quat rotation = b.restRotation;
        if (const int track = state.targetTracks[static_cast<std::size_t>(b.target)]; track >= 0) {
            const AnimationClip::Pose offset = state.clip->Sample(track, time);
            position += offset.position;
            rotation = glm::normalize(rotation * offset.rotation);
        }
        // Unchanged poses are not written, so still children do not wake their bodies.
        if (t->localPosition() != position) t->SetLocalPosition(position);
        if (t->localRotation() != rotation) t->SetLocalRotation(rotation);
    }
}

// ---- Listeners ----

void Animator::AddListener(Component& owner, AnimatorStateListener& listener) {
    // A second entry would call the listener twice. One whose owner is gone does not count, so a
    // new listener at the same address can still register.
    for (const auto& l : listeners_)
        if (l.listener == &listener && l.owner) return;
    listeners_.push_back({Handle<Component>(owner), &listener});
}

void Animator::RemoveStateListener(const AnimatorStateListener& listener) {
    // Emptying the handle stops further calls at once. The entry itself is erased only outside a
    // dispatch, since removal would shift the indices of a loop running in Notify.
    for (auto& l : listeners_)
        if (l.listener == &listener) l.owner.Reset();
    if (dispatching_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
}

void Animator::Notify(Hook hook, int layer) {
    if (listeners_.empty()) return;
    // Taken once, so every listener of this call gets the same info even if an earlier one
    // switches the state.
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
    ++dispatching_;
    // Goes by index because a callback may add listeners and move the vector's storage; those
    // added are reached in this same loop.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        Component* owner = listeners_[i].owner.Get();
        if (!owner || !owner->isActiveAndEnabled()) continue;
        AnimatorStateListener* target = listeners_[i].listener;
        switch (hook) {
            case Hook::Enter: target->OnStateEnter(*this, info, layer); break;
            case Hook::Update: target->OnStateUpdate(*this, info, layer); break;
            case Hook::Exit: target->OnStateExit(*this, info, layer); break;
        }
    }
    // Calls nest when a listener calls Play, so only the outermost erases the emptied entries.
    if (--dispatching_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
}

// ---- Lifecycle ----

void Animator::OnEnable() { Engine::Get().System<AnimSystem>().Register(*this); }

// Layers, parameters and bindings are left alone, so an animator enabled again goes on where it
// stopped.
void Animator::OnDisable() {
    if (auto* system = Engine::Get().FindSystem<AnimSystem>()) system->Unregister(*this);
}

}  // namespace engine
