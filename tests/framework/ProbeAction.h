/*
 * Records state machine hook calls in order and lets a test act from inside them. Each hook
 * override hands its Hook value to one shared path, which writes "label:hook" to the journal and
 * then calls the function stored for that hook. Several probes can write to one journal, which
 * must outlive them.
 */
#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/StateMachine.h"

namespace fsm_test {

// Hook calls in the order they happened, as "label:hook".
using Journal = std::vector<std::string>;

enum class Hook { Enter, Update, PostUpdate, PhysicsUpdate, Exit };

inline const char* HookName(Hook hook) {
    switch (hook) {
        case Hook::Enter: return "enter";
        case Hook::Update: return "update";
        case Hook::PostUpdate: return "postupdate";
        case Hook::PhysicsUpdate: return "physicsupdate";
        case Hook::Exit: return "exit";
    }
    return "?";
}

// Records each hook it receives, then runs the reaction set for that hook, if any.
class ProbeAction : public Common::FSM::FSMAction {
public:
    ProbeAction(Common::FSM::FSMState& owner, std::string label, Journal& journal)
        : FSMAction(owner), label(std::move(label)), journal(journal) {}

    void React(Hook hook, std::function<void()> reaction) { reactions[static_cast<int>(hook)] = std::move(reaction); }

    void OnEnter() override { Record(Hook::Enter); }
    void OnUpdate() override { Record(Hook::Update); }
    void OnPostUpdate() override { Record(Hook::PostUpdate); }
    void OnPhysicsUpdate() override { Record(Hook::PhysicsUpdate); }
    void OnExit() override { Record(Hook::Exit); }

private:
    void Record(Hook hook) {
        journal.push_back(label + ":" + HookName(hook));
        // Runs after the entry is written, so hooks set off by the reaction are journalled behind
        // their cause. An unset slot is skipped.
        if (const auto& reaction = reactions[static_cast<int>(hook)]) reaction();
    }

    std::string label;
    Journal& journal;
    // Indexed by the Hook value, so the size must grow with the enum: Enter is 0, Exit is 4.
    std::array<std::function<void()>, 5> reactions;
};

}  // namespace fsm_test
