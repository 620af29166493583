#pragma once
#include <unordered_map>
#include <vector>

namespace Common::FSM {

class FSM;
class FSMAction;

// One state of a machine: an ordered list of actions (their hooks run in insertion order) and
// a table from event id to the state that event leads to. Neither the actions nor the
// destination states are owned here; they belong to the same machine.
class FSMState {
public:
    FSMState(int id, FSM& owner);
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    // Keeps the first destination of an event; a second one is logged as an error.
    void AddTransition(int eventId, FSMState& destinationState);
    // The destination of the event, or null when this state has none.
    FSMState* GetTransition(int eventId) const;

    // Appends the action. The same action twice is refused with a warning; an action built
    // for another state is added, with a warning.
    void AddAction(FSMAction& action);
    // Removes the first occurrence; true if there was one.
    bool RemoveAction(FSMAction& action);
    // The live list: it reflects later additions and removals.
    const std::vector<FSMAction*>& GetActions() const;

    // Forwards to the owning machine.
    void SendEvent(int eventId);
    int GetId() const;
    FSM& GetOwner() const;

private:
    const int id;
    FSM& owner;
    std::unordered_map<int, FSMState*> transitionMap;
    std::vector<FSMAction*> actions;
};

}  // namespace Common::FSM
