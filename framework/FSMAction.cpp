/*
 * Binds an action to one state by reference, so that state has to outlive it.
 */
#include "framework/FSMAction.h"

namespace Common::FSM {

FSMAction::FSMAction(FSMState& owner) : owner(owner) {}

FSMState& FSMAction::GetOwner() const { return owner; }

}  // namespace Common::FSM
