#pragma once
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/FSMAction.h"
#include "framework/FSMState.h"

namespace Common::FSM {

// A finite-state machine: states keyed by id, exactly one current once the first change has
// happened. It has no clock of its own; its owner calls the three tick passes from its frame,
// after-frame and physics-step processing. No pass or state change allocates.
//
// A hook may change state: the change completes at once, nested inside the running pass, and
// that pass then calls no further action of the state it was running over.
class FSM {
public:
    // What GetCurrentState answers before the first state change.
    static constexpr int kNoState = std::numeric_limits<int>::min();

    // name: shown only in the log line of an event without a transition.
    explicit FSM(std::string name);
    virtual ~FSM();
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    const std::string& Name() const;

    // The new state, or null (with a warning) when the id is already taken; the first stays.
    FSMState* AddState(int id);
    // The state registered under the id, or null.
    FSMState* FindState(int id) const;
    // Changes to the registered state; an unknown id is a warning and changes nothing.
    void Start(int stateId);
    // Exit pass over the current state (still current meanwhile), then the target becomes
    // current and its enter pass runs. Changing to the current state leaves and re-enters it.
    void ChangeToState(FSMState& state);
    // Follows the current state's transition for the event; without one, a warning.
    void SendEvent(int eventId);
    // The current state's destination for the event, or null; changes nothing.
    FSMState* ResolveTransition(int eventId) const;
    // The id of the current state; kNoState (and an error line) before the first change.
    int GetCurrentState() const;
    bool HasCurrentState() const;

    // Tick passes over the current state's actions; nothing happens before the first change.
    void Update();
    void PostUpdate();
    void PhysicsUpdate();

    // Builds an action for the state (Action(state, args...)), keeps it for the machine's
    // lifetime and attaches it to the state.
    template <class Action, class... Args>
    Action& CreateAction(FSMState& state, Args&&... args) {
        static_assert(std::is_base_of_v<FSMAction, Action>, "a machine runs FSMAction objects only");
        auto action = std::make_unique<Action>(state, std::forward<Args>(args)...);
        Action& created = *action;
        ownedActions.push_back(std::move(action));
        state.AddAction(created);
        return created;
    }

private:
    // Calls one hook of one action. Plain functions, so a pass needs no callback object.
    using StateActionProcessor = void (*)(FSMAction& action);

    void EnterState(FSMState& state);
    void ExitState(FSMState& state);
    void ProcessStateAction(FSMState& state, StateActionProcessor processor);

    std::string name;
    FSMState* currentState = nullptr;
    std::unordered_map<int, std::unique_ptr<FSMState>> stateMap;
    std::vector<std::unique_ptr<FSMAction>> ownedActions;
};

}  // namespace Common::FSM
