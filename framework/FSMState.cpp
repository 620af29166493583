/*
 * Keeps a state's transition table and its list of actions, both as plain pointers, so the actions
 * and destination states must stay alive while they are listed here. The state only answers where
 * an event leads; sending an event is passed to the machine. Adding a duplicate is logged and
 * leaves the state as it was.
 */
#include "framework/FSMState.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "framework/FSM.h"
#include "framework/FSMAction.h"

namespace Common::FSM {
namespace {

// The action's class name as its author wrote it, without namespaces, for log lines.
std::string TypeName(const FSMAction& action) {
    const char* mangled = typeid(action).name();
    int status = 0;
    // The demangler returns a malloc'd buffer, so it is released with free rather than delete. If
    // it fails, the mangled name is logged instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    const std::string full = status == 0 && demangled ? demangled.get() : mangled;
    std::size_t start = 0;
    int templateDepth = 0;
    // Cuts after the last "::" outside template brackets: "Common::Foo<a::B>" gives start = 8 and
    // so "Foo<a::B>", because the "::" before B is met at depth 1.
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++templateDepth;
        if (full[i] == '>') --templateDepth;
        if (templateDepth == 0 && full[i] == ':' && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

}  // namespace

FSMState::FSMState(int id, FSM& owner) : id(id), owner(owner) {}

void FSMState::AddTransition(int eventId, FSMState& destinationState) {
    if (transitionMap.contains(eventId)) {
        engine::Log::Error("state " + std::to_string(id) + " already contains transition for " +
                           std::to_string(eventId));
        return;
    }
    transitionMap.emplace(eventId, &destinationState);
}

FSMState* FSMState::GetTransition(int eventId) const {
    const auto found = transitionMap.find(eventId);
    return found == transitionMap.end() ? nullptr : found->second;
}

void FSMState::AddAction(FSMAction& action) {
    if (std::find(actions.begin(), actions.end(), &action) != actions.end()) {
        engine::Log::Warning("This state already contains " + TypeName(action));
        return;
    }
    if (&action.GetOwner() != this) engine::Log::Warning("This state doesn't own " + TypeName(action));
    actions.push_back(&action);
}

bool FSMState::RemoveAction(FSMAction& action) {
    const auto found = std::find(actions.begin(), actions.end(), &action);
    if (found == actions.end()) return false;
    actions.erase(found);
    return true;
}

// A reference to the vector itself: adding or removing an action while a caller iterates over it
// can invalidate that caller's iterators.
const std::vector<FSMAction*>& FSMState::GetActions() const { return actions; }

void FSMState::SendEvent(int eventId) { owner.SendEvent(eventId); }

int FSMState::GetId() const { return id; }

FSM& FSMState::GetOwner() const { return owner; }

}  // namespace Common::FSM
