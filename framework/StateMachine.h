#pragma once
// The state-machine engine: one include for machines and the actions they run.
#include "framework/FSM.h"
#include "framework/FSMAction.h"
#include "framework/FSMState.h"
