/*
 * Runs a state machine whose states hold lists of actions. Start and SendEvent find a target state
 * and pass it to ChangeToState, which runs the exit hooks, switches and runs the enter hooks.
 * Those hooks and the three tick passes all go through ProcessStateAction, which watches
 * currentState to notice a change made by a hook.
 */
#include "framework/FSM.h"

#include "engine/core/Log.h"

namespace Common::FSM {
namespace {

// These wrappers give the five hooks one signature, so that one loop can serve every kind of pass.
void CallEnter(FSMAction& action) { action.OnEnter(); }
void CallUpdate(FSMAction& action) { action.OnUpdate(); }
void CallPostUpdate(FSMAction& action) { action.OnPostUpdate(); }
void CallPhysicsUpdate(FSMAction& action) { action.OnPhysicsUpdate(); }
void CallExit(FSMAction& action) { action.OnExit(); }

}  // namespace

// Inside the parentheses `name` is the parameter, which hides the member being initialised.
FSM::FSM(std::string name) : name(std::move(name)) {}

FSM::~FSM() = default;

const std::string& FSM::Name() const { return name; }

FSMState* FSM::AddState(int id) {
    if (stateMap.contains(id)) {
        engine::Log::Warning("The FSM already contains: " + std::to_string(id));
        return nullptr;
    }
    // The index operator inserts an empty pointer, filled on the next line; the check above
    // ensures that no existing state is replaced.
    auto& state = stateMap[id];
    state = std::make_unique<FSMState>(id, *this);
    return state.get();
}

FSMState* FSM::FindState(int id) const {
    const auto found = stateMap.find(id);
    return found == stateMap.end() ? nullptr : found->second.get();
}

// Not limited to the first change: with a state already current, that state is left first.
void FSM::Start(int stateId) {
    FSMState* state = FindState(stateId);
    if (state == nullptr) {
        engine::Log::Warning("The FSM doesn't contain: " + std::to_string(stateId));
        return;
    }
    ChangeToState(*state);
}

void FSM::ChangeToState(FSMState& state) {
    if (currentState != nullptr) ExitState(*currentState);
    // Set between the two passes, so that exit hooks still see the old state as current and enter
    // hooks already see the new one.
    currentState = &state;
    EnterState(state);
}

void FSM::SendEvent(int eventId) {
    if (currentState == nullptr) {
        // Nothing to ask yet: report it like a missing transition instead of failing.
        engine::Log::Warning("The FSM " + name + " has no current state for event " + std::to_string(eventId));
        return;
    }
    FSMState* destination = currentState->GetTransition(eventId);
    if (destination == nullptr) {
        engine::Log::Warning("The current state " + std::to_string(currentState->GetId()) + " of FSM " + name +
                             " has no transition for event " + std::to_string(eventId));
        return;
    }
    ChangeToState(*destination);
}

// The same lookup as in SendEvent, but a missing state or transition gives null without a warning.
FSMState* FSM::ResolveTransition(int eventId) const {
    return currentState == nullptr ? nullptr : currentState->GetTransition(eventId);
}

int FSM::GetCurrentState() const {
    if (currentState == nullptr) {
        engine::Log::Error("The FSM " + name + " has no current state");
        // No state should use the id kNoState, the smallest int, as callers could not tell it from
        // this answer.
        return kNoState;
    }
    return currentState->GetId();
}

bool FSM::HasCurrentState() const { return currentState != nullptr; }

void FSM::Update() {
    if (currentState != nullptr) ProcessStateAction(*currentState, CallUpdate);
}

void FSM::PostUpdate() {
    if (currentState != nullptr) ProcessStateAction(*currentState, CallPostUpdate);
}

void FSM::PhysicsUpdate() {
    if (currentState != nullptr) ProcessStateAction(*currentState, CallPhysicsUpdate);
}

void FSM::EnterState(FSMState& state) { ProcessStateAction(state, CallEnter); }

void FSM::ExitState(FSMState& state) { ProcessStateAction(state, CallExit); }

void FSM::ProcessStateAction(FSMState& state, StateActionProcessor processor) {
    // A reference to the state's own list, not a copy, so additions and removals by a hook show up
    // in the loop.
    const std::vector<FSMAction*>& actions = state.GetActions();
    if (actions.empty()) return;
    const FSMState* stateOnInvoke = currentState;
    // Index and length are re-read after every call: hooks may add or remove actions, or
    // change state, in which case the rest of this pass belongs to a state no longer current.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // If the second of three actions moves to another state, this test ends the pass at index
        // 2 and the third action is not called.
        if (currentState != stateOnInvoke) return;
        processor(*actions[i]);
    }
}

}  // namespace Common::FSM
