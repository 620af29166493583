/*
 * Checks what a single FSMState keeps, its transitions and its list of actions, and what it logs
 * when an entry is repeated or was built for another state. Each test makes a fresh World, changes
 * its states directly and then compares the captured log, the live list, the current state or the
 * journal written by ProbeAction. The actions are mostly locals of the test: a state's list holds
 * their addresses, and building one does not add it, so AddAction has to follow.
 */
#include "framework/FSMState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FSM.h"
#include "tests/framework/LogLines.h"
#include "tests/framework/ProbeAction.h"

namespace fsm_test {

// Actions as game code names them: in a namespace, or a template.
namespace game_like {
// Shows that a warning leaves out the namespace of the class: LobbyAction, without game_like.
class LobbyAction : public Common::FSM::FSMAction {
public:
    using FSMAction::FSMAction;
};
}  // namespace game_like

// In a template's name only the outer namespace is dropped; the argument keeps its full path, as
// in TimedAction<fsm_test::game_like::LobbyAction>.
template <class T>
class TimedAction : public Common::FSM::FSMAction {
public:
    using FSMAction::FSMAction;
};

namespace {

// An unnamed namespace must leave no trace in the logged name either.
class AnonymousAction : public Common::FSM::FSMAction {
public:
    using FSMAction::FSMAction;
};

using Common::FSM::FSM;
using Common::FSM::FSMAction;
using Common::FSM::FSMState;

// The log comes first so that it is already capturing while the machine is built. AddState returns
// null for an id it already has, so the three ids must differ for these references to be valid.
struct World {
    testing_support::LogCapture log;
    Journal journal;
    FSM machine{"Test FSM"};
    FSMState& a = *machine.AddState(1);
    FSMState& b = *machine.AddState(2);
    FSMState& c = *machine.AddState(3);
};

TEST(FSMState, ASecondTransitionForAnEventIsAnErrorAndTheFirstStays) {
    World world;
    world.b.AddTransition(5, world.a);
    world.b.AddTransition(6, world.c);

    // An event has one destination in a state: the second entry for 5 is logged and dropped, so 5
    // still leads to a and not to c.
    world.b.AddTransition(5, world.c);

    EXPECT_EQ(LogLines(world.log), (Lines{"error: state 2 already contains transition for 5"}));
    EXPECT_EQ(world.b.GetTransition(5), &world.a);
    EXPECT_EQ(world.b.GetTransition(6), &world.c);
    EXPECT_EQ(world.b.GetTransition(7), nullptr);
    EXPECT_EQ(world.a.GetTransition(5), nullptr);  // tables are per state
}

TEST(FSMState, AddingTheSameActionTwiceWarnsAndKeepsOneEntry) {
    World world;
    ProbeAction action(world.a, "a1", world.journal);
    world.a.AddAction(action);

    world.a.AddAction(action);

    EXPECT_EQ(LogLines(world.log), (Lines{"warning: This state already contains ProbeAction"}));
    EXPECT_EQ(world.a.GetActions(), (std::vector<FSMAction*>{&action}));
    // Entering the state shows the single entry at work: a doubled one would write a1:enter twice.
    world.machine.ChangeToState(world.a);
    EXPECT_EQ(world.journal, (Journal{"a1:enter"}));
}

TEST(FSMState, AnActionBuiltForAnotherStateIsAddedWithAWarning) {
    World world;
    ProbeAction action(world.a, "a1", world.journal);

    world.b.AddAction(action);

    EXPECT_EQ(LogLines(world.log), (Lines{"warning: This state doesn't own ProbeAction"}));
    EXPECT_EQ(world.b.GetActions(), (std::vector<FSMAction*>{&action}));
    // Being listed in b does not change the owner. The hooks run when b is entered, yet GetOwner()
    // still answers a.
    EXPECT_EQ(&action.GetOwner(), &world.a);
    world.machine.ChangeToState(world.b);
    EXPECT_EQ(world.journal, (Journal{"a1:enter"}));
}

TEST(FSMState, WarningsNameTheActionsOwnClass) {
    World world;
    game_like::LobbyAction lobby(world.a);
    TimedAction<game_like::LobbyAction> timed(world.a);
    AnonymousAction anonymous(world.a);

    // All three were built for a, so adding them to b draws the warning that carries the class
    // name.
    world.b.AddAction(lobby);
    world.b.AddAction(timed);
    world.b.AddAction(anonymous);

    EXPECT_EQ(LogLines(world.log),
              (Lines{"warning: This state doesn't own LobbyAction",
                     "warning: This state doesn't own TimedAction<fsm_test::game_like::LobbyAction>",
                     "warning: This state doesn't own AnonymousAction"}));
}

TEST(FSMState, RemoveActionRemovesTheFirstOccurrenceOnly) {
    World world;
    ProbeAction first(world.a, "a1", world.journal);
    ProbeAction second(world.a, "a2", world.journal);
    world.a.AddAction(first);
    world.a.AddAction(second);

    EXPECT_TRUE(world.a.RemoveAction(first));
    // A second removal finds nothing and says so with false, and the other action keeps its place.
    EXPECT_FALSE(world.a.RemoveAction(first));
    EXPECT_EQ(world.a.GetActions(), (std::vector<FSMAction*>{&second}));
}

TEST(FSMState, GetActionsIsTheLiveList) {
    World world;
    // A reference taken while the list is empty; a copy would stay empty after the add below.
    const std::vector<FSMAction*>& actions = world.a.GetActions();
    ProbeAction action(world.a, "a1", world.journal);

    world.a.AddAction(action);
    EXPECT_EQ(actions.size(), 1u);
    world.a.RemoveAction(action);
    EXPECT_TRUE(actions.empty());
}

TEST(FSMState, SendEventGoesThroughTheOwningMachine) {
    World world;
    // Only a has this transition, but b is asked to send the event. If b used its own table, the
    // event would lead nowhere.
    world.a.AddTransition(4, world.c);
    world.machine.ChangeToState(world.a);

    world.b.SendEvent(4);  // asks the machine, which asks its current state

    EXPECT_EQ(world.machine.GetCurrentState(), 3);
}

}  // namespace
}  // namespace fsm_test
