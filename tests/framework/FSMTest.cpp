/*
 * Checks the machine as a whole: which hooks a pass calls and in what order, what a change made
 * inside a hook does to the pass under way, and which calls only log and leave the state alone.
 * Probe actions write label:hook into a shared journal, which is compared whole, so a missing,
 * extra or misplaced call fails. The usual course is to add probes and transitions, enter a state,
 * clear the journal and make the one call under test.
 */
#include "framework/FSM.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/framework/LogLines.h"
#include "tests/framework/ProbeAction.h"

namespace fsm_test {
namespace {

using Common::FSM::FSM;
using Common::FSM::FSMState;

// A machine with two states, a (id 1) and b (id 2), and a journal of hook calls.
struct TwoStateWorld {
    testing_support::LogCapture log;
    // Declared before the machine and so destroyed after it, because the probes the machine
    // creates write into it.
    Journal journal;
    FSM machine{"Test FSM"};
    // AddState returns null for a repeated id, so following the pointer relies on the two ids
    // being different.
    FSMState& a = *machine.AddState(1);
    FSMState& b = *machine.AddState(2);

    // CreateAction also attaches the probe to the state, so the order of these calls is the order
    // of the hooks. The returned reference is for adding a reaction.
    ProbeAction& Probe(FSMState& state, std::string label) {
        return machine.CreateAction<ProbeAction>(state, std::move(label), journal);
    }
};

// With a current (entered beforehand unless the hook is Enter), clears the journal and runs the
// pass that calls the hook: entering a, a tick pass, or leaving a for b.
void RunPass(TwoStateWorld& world, Hook hook) {
    // For Enter this step is skipped, since it would fire the hook, and any reaction to it, before
    // the journal is cleared.
    if (hook != Hook::Enter) world.machine.ChangeToState(world.a);
    world.journal.clear();
    switch (hook) {
        case Hook::Enter: world.machine.ChangeToState(world.a); break;
        case Hook::Update: world.machine.Update(); break;
        case Hook::PostUpdate: world.machine.PostUpdate(); break;
        case Hook::PhysicsUpdate: world.machine.PhysicsUpdate(); break;
        case Hook::Exit: world.machine.ChangeToState(world.b); break;
    }
}

// Gives the journal's form of a call: "a1" with Hook::Update is "a1:update".
std::string Entry(const char* label, Hook hook) { return std::string(label) + ":" + HookName(hook); }

constexpr Hook kTickHooks[] = {Hook::Update, Hook::PostUpdate, Hook::PhysicsUpdate};
// The passes that a change of state can cut short. Exit is not among them, as it runs inside a
// change already under way.
constexpr Hook kPassHooks[] = {Hook::Enter, Hook::Update, Hook::PostUpdate, Hook::PhysicsUpdate};
constexpr Hook kAllHooks[] = {Hook::Enter, Hook::Update, Hook::PostUpdate, Hook::PhysicsUpdate, Hook::Exit};

// Without a current state a tick is silent, whereas SendEvent and GetCurrentState log in the same
// situation.
TEST(FSM, TickPassesBeforeTheFirstChangeDoNothing) {
    TwoStateWorld world;
    world.Probe(world.a, "a1");
    world.machine.Update();
    world.machine.PostUpdate();
    world.machine.PhysicsUpdate();
    EXPECT_TRUE(world.journal.empty());
    EXPECT_FALSE(world.machine.HasCurrentState());
    EXPECT_TRUE(LogLines(world.log).empty());
}

TEST(FSM, TickPassesCallTheirHookOnEveryActionOfTheCurrentStateInOrder) {
    for (Hook hook : kTickHooks) {
        SCOPED_TRACE(HookName(hook));
        TwoStateWorld world;
        world.Probe(world.a, "a1");
        world.Probe(world.a, "a2");
        // Belongs to the state that is not current, and its absence from the journal is part of
        // the check.
        world.Probe(world.b, "b1");
        RunPass(world, hook);
        EXPECT_EQ(world.journal, (Journal{Entry("a1", hook), Entry("a2", hook)}));
    }
}

// A change to the current state is not skipped: all its exit hooks run first, then all its enter
// hooks.
TEST(FSM, ChangingToTheCurrentStateLeavesAndReentersItOnce) {
    TwoStateWorld world;
    world.Probe(world.a, "a1");
    world.Probe(world.a, "a2");
    world.machine.ChangeToState(world.a);
    world.journal.clear();

    world.machine.ChangeToState(world.a);

    EXPECT_EQ(world.journal, (Journal{"a1:exit", "a2:exit", "a1:enter", "a2:enter"}));
    EXPECT_EQ(world.machine.GetCurrentState(), 1);
}

TEST(FSM, ExitHooksSeeTheOldStateAndEnterHooksTheNewOne) {
    TwoStateWorld world;
    // Zero is neither state's id, so a hook that never ran would fail the checks below.
    int seenOnExit = 0;
    int seenOnEnter = 0;
    world.Probe(world.a, "a1").React(Hook::Exit, [&] { seenOnExit = world.machine.GetCurrentState(); });
    world.Probe(world.b, "b1").React(Hook::Enter, [&] { seenOnEnter = world.machine.GetCurrentState(); });
    world.machine.ChangeToState(world.a);

    // The current state switches between the two passes: a1 still reads 1 while leaving, and b1
    // already reads 2 while entering.
    world.machine.ChangeToState(world.b);

    EXPECT_EQ(seenOnExit, 1);
    EXPECT_EQ(seenOnEnter, 2);
}

// A hook that changes state finishes the change before it returns (the whole exit pass of the
// old state, the new state's enter pass), and the interrupted pass calls nothing more: the
// second action of a never gets this hook, and b's actions get no tick in this frame.
TEST(FSM, AHookThatChangesStateStopsItsPass) {
    for (Hook hook : kPassHooks) {
        SCOPED_TRACE(HookName(hook));
        TwoStateWorld world;
        world.Probe(world.a, "a1").React(hook, [&] { world.machine.ChangeToState(world.b); });
        world.Probe(world.a, "a2");
        world.Probe(world.b, "b1");

        RunPass(world, hook);

        // With Enter this reads a1:enter, a1:exit, a2:exit, b1:enter. So a2 is left without ever
        // having been entered, and an exit hook cannot count on its enter hook having run.
        EXPECT_EQ(world.journal, (Journal{Entry("a1", hook), "a1:exit", "a2:exit", "b1:enter"}));
        EXPECT_EQ(world.machine.GetCurrentState(), 2);
    }
}

TEST(FSM, AnEventSentFromAHookStopsItsPassLikeADirectChange) {
    for (Hook hook : kPassHooks) {
        SCOPED_TRACE(HookName(hook));
        TwoStateWorld world;
        world.a.AddTransition(5, world.b);
        // The change takes the longer way, from the state to its machine and through the
        // transition table, and must end in the same journal as the direct call.
        world.Probe(world.a, "a1").React(hook, [&] { world.a.SendEvent(5); });
        world.Probe(world.a, "a2");
        world.Probe(world.b, "b1");

        RunPass(world, hook);

        EXPECT_EQ(world.journal, (Journal{Entry("a1", hook), "a1:exit", "a2:exit", "b1:enter"}));
    }
}

TEST(FSM, TheNextFrameTicksTheNewState) {
    TwoStateWorld world;
    world.Probe(world.a, "a1").React(Hook::Update, [&] { world.machine.ChangeToState(world.b); });
    world.Probe(world.b, "b1");
    RunPass(world, Hook::Update);
    // Drops the frame that made the change, in which b1 was entered but not ticked.
    world.journal.clear();

    world.machine.Update();

    EXPECT_EQ(world.journal, (Journal{"b1:update"}));
}

TEST(FSM, AnActionAppendedDuringAPassIsCalledInThatPass) {
    for (Hook hook : kAllHooks) {
        SCOPED_TRACE(HookName(hook));
        TwoStateWorld world;
        // Built directly, because CreateAction would attach it at once; here it must join the list
        // only when a1's hook runs.
        ProbeAction late(world.a, "late", world.journal);
        // The list grows while it is being walked, so a pass cannot settle its end beforehand, and
        // it must survive the list moving in memory.
        world.Probe(world.a, "a1").React(hook, [&] { world.a.AddAction(late); });
        world.Probe(world.b, "b1");

        RunPass(world, hook);

        Journal expected{Entry("a1", hook), Entry("late", hook)};
        // Leaving a goes on to enter b, so the journal has one line more than for the other hooks.
        if (hook == Hook::Exit) expected.push_back("b1:enter");
        EXPECT_EQ(world.journal, expected);
    }
}

TEST(FSM, AnActionRemovedDuringAPassIsNotCalled) {
    TwoStateWorld world;
    ProbeAction& first = world.Probe(world.a, "a1");
    ProbeAction& second = world.Probe(world.a, "a2");
    world.Probe(world.a, "a3");
    // The removed action is the very next one. The list shrinks from a1, a2, a3 to a1, a3, and the
    // pass must neither call a2 nor skip a3 when it moves up.
    first.React(Hook::Update, [&] { world.a.RemoveAction(second); });

    RunPass(world, Hook::Update);

    EXPECT_EQ(world.journal, (Journal{"a1:update", "a3:update"}));
}

TEST(FSM, SendEventWithATransitionIsAChangeToItsDestination) {
    TwoStateWorld byEvent;
    TwoStateWorld byChange;
    // Both worlds get the same setup, so the one call that differs below is all that could make
    // their journals differ.
    for (TwoStateWorld* world : {&byEvent, &byChange}) {
        world->Probe(world->a, "a1");
        world->Probe(world->b, "b1");
        world->a.AddTransition(7, world->b);
        world->machine.ChangeToState(world->a);
    }

    // The journals are not cleared first, which is why the expected text still begins with
    // a1:enter.
    byEvent.machine.SendEvent(7);
    byChange.machine.ChangeToState(byChange.b);

    EXPECT_EQ(byEvent.journal, byChange.journal);
    EXPECT_EQ(byEvent.journal, (Journal{"a1:enter", "a1:exit", "b1:enter"}));
    EXPECT_EQ(byEvent.machine.GetCurrentState(), 2);
    EXPECT_TRUE(LogLines(byEvent.log).empty());
}

TEST(FSM, SendEventWithoutATransitionWarnsAndChangesNothing) {
    struct Case {
        int eventId;
        const char* warning;
    };
    // The negative id is handled like any other; it has no special meaning as an event.
    const Case cases[] = {
        {8, "The current state 1 of FSM Test FSM has no transition for event 8"},
        {-3, "The current state 1 of FSM Test FSM has no transition for event -3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eventId);
        TwoStateWorld world;
        world.Probe(world.a, "a1");
        world.a.AddTransition(7, world.b);
        world.b.AddTransition(c.eventId, world.a);  // another state's transition does not count
        world.machine.ChangeToState(world.a);
        world.journal.clear();

        world.machine.SendEvent(c.eventId);

        EXPECT_EQ(LogLines(world.log), (Lines{std::string("warning: ") + c.warning}));
        EXPECT_TRUE(world.journal.empty());
        EXPECT_EQ(world.machine.GetCurrentState(), 1);
    }
}

TEST(FSM, SendEventBeforeTheFirstChangeWarnsAndChangesNothing) {
    TwoStateWorld world;
    world.Probe(world.a, "a1");
    // State a could handle event 4, but it has not been entered, so there is no table to look in.
    // This has a warning of its own, different from the one for a missing transition.
    world.a.AddTransition(4, world.b);

    world.machine.SendEvent(4);

    EXPECT_EQ(LogLines(world.log),
              (Lines{"warning: The FSM Test FSM has no current state for event 4"}));
    EXPECT_FALSE(world.machine.HasCurrentState());
    EXPECT_TRUE(world.journal.empty());
}

// Null stands for two cases, no current state and no transition for the event, and neither is
// logged. A caller that must tell them apart has to ask HasCurrentState() as well.
TEST(FSM, ResolveTransitionAnswersTheDestinationWithoutChangingState) {
    TwoStateWorld world;
    world.Probe(world.a, "a1");
    world.a.AddTransition(7, world.b);
    EXPECT_EQ(world.machine.ResolveTransition(7), nullptr);  // no current state yet

    world.machine.ChangeToState(world.a);
    world.journal.clear();

    EXPECT_EQ(world.machine.ResolveTransition(7), &world.b);
    EXPECT_EQ(world.machine.ResolveTransition(8), nullptr);
    EXPECT_EQ(world.machine.GetCurrentState(), 1);
    EXPECT_TRUE(world.journal.empty());
    EXPECT_TRUE(LogLines(world.log).empty());
}

TEST(FSM, AddingAStateIdTwiceWarnsAndKeepsTheFirstState) {
    // Zero and negative numbers are valid ids, so a refusal shows in the null pointer and not in a
    // special id.
    for (int id : {0, 7, -1}) {
        SCOPED_TRACE(id);
        TwoStateWorld world;
        FSMState* first = world.machine.AddState(id);
        ASSERT_NE(first, nullptr);
        // Marks the first state: the check for one action below would fail if the second call had
        // replaced it with an empty one.
        world.Probe(*first, "first");

        EXPECT_EQ(world.machine.AddState(id), nullptr);

        EXPECT_EQ(LogLines(world.log), (Lines{
                                         "warning: The FSM already contains: " + std::to_string(id)}));
        EXPECT_EQ(world.machine.FindState(id), first);
        EXPECT_EQ(first->GetActions().size(), 1u);
        EXPECT_EQ(&first->GetOwner(), &world.machine);
    }
}

// Start finds the state by id and enters it with its hooks, as ChangeToState does with a
// reference.
TEST(FSM, StartEntersTheStateRegisteredUnderTheId) {
    TwoStateWorld world;
    world.Probe(world.b, "b1");

    world.machine.Start(2);

    EXPECT_EQ(world.journal, (Journal{"b1:enter"}));
    EXPECT_EQ(world.machine.GetCurrentState(), 2);
    EXPECT_TRUE(LogLines(world.log).empty());
}

TEST(FSM, StartWithAnUnknownIdWarnsAndChangesNothing) {
    TwoStateWorld world;
    world.Probe(world.a, "a1");
    // Tried first with no current state and then with a current. The log is not cleared in
    // between, so both warnings are compared together at the end.
    world.machine.Start(9);
    EXPECT_FALSE(world.machine.HasCurrentState());

    world.machine.ChangeToState(world.a);
    world.journal.clear();
    // An unknown id does not leave a: no exit or enter is recorded and a stays current.
    world.machine.Start(-5);

    EXPECT_EQ(LogLines(world.log), (Lines{"warning: The FSM doesn't contain: 9",
                                                                "warning: The FSM doesn't contain: -5"}));
    EXPECT_EQ(world.machine.GetCurrentState(), 1);
    EXPECT_TRUE(world.journal.empty());
}

// The caller gets FSM::kNoState and an error is logged. HasCurrentState() is the way to ask
// without logging.
TEST(FSM, GetCurrentStateBeforeTheFirstChangeIsAnError) {
    TwoStateWorld world;
    EXPECT_EQ(world.machine.GetCurrentState(), FSM::kNoState);
    EXPECT_EQ(LogLines(world.log),
              (Lines{"error: The FSM Test FSM has no current state"}));
}

// No AddAction is needed after CreateAction; a further one would draw the warning about a repeated
// action.
TEST(FSM, CreateActionAttachesTheActionToItsOwnState) {
    TwoStateWorld world;
    ProbeAction& action = world.Probe(world.b, "b1");
    EXPECT_EQ(&action.GetOwner(), &world.b);
    EXPECT_EQ(world.b.GetActions(), (std::vector<Common::FSM::FSMAction*>{&action}));
    EXPECT_TRUE(LogLines(world.log).empty());
}

}  // namespace
}  // namespace fsm_test
