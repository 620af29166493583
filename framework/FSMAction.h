#pragma once

namespace Common::FSM {

class FSMState;

// One behaviour of a state. Every hook does nothing here, so a derived action overrides only
// the ones it needs (by habit calling the base first). The owning machine calls them.
class FSMAction {
public:
    // owner: the state this action is built for; it never changes.
    explicit FSMAction(FSMState& owner);
    virtual ~FSMAction() = default;
    FSMAction(const FSMAction&) = delete;
    FSMAction& operator=(const FSMAction&) = delete;

    FSMState& GetOwner() const;

    // The state was entered; the machine already reports it as current.
    virtual void OnEnter() {}
    // Once per frame while the state is current.
    virtual void OnUpdate() {}
    // After all frame work, while the state is current.
    virtual void OnPostUpdate() {}
    // Once per physics step while the state is current.
    virtual void OnPhysicsUpdate() {}
    // The state is being left; the machine still reports it as current. Must not change state.
    virtual void OnExit() {}

private:
    FSMState& owner;
};

}  // namespace Common::FSM
