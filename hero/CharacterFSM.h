#pragma once
#include "framework/FSM.h"
#include "framework/FSMAction.h"
#include "framework/characterState.h"

class Racer;

// The racer's action states. Each action is thin: animation booleans, looping sounds and
// effects on entry and exit, steering blocked while it runs, and one movement step per frame.
// The actions work on the racer's shared data, so the bots' machine can run the same ones.
class RacerAction : public Common::FSM::FSMAction {
public:
    RacerAction(Common::FSM::FSMState& owner, Racer& characterControll)
        : FSMAction(owner), characterControll(characterControll) {}

protected:
    Racer& characterControll;
};

// Registered states that no step of the race enters; they do nothing.
class IdleAction final : public RacerAction { using RacerAction::RacerAction; };
class JumpAction final : public RacerAction { using RacerAction::RacerAction; };
class ChangeHeroAction final : public RacerAction { using RacerAction::RacerAction; };
class TrapAction final : public RacerAction { using RacerAction::RacerAction; };
class DieAction final : public RacerAction { using RacerAction::RacerAction; };
class CharacterWinAction final : public RacerAction { using RacerAction::RacerAction; };

// Crossing a lane on foot or by the lane's own movement.
class RunAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};

// The three climbs of a high wall: entry, a climb step per frame, and on exit the charge and
// the lowered wall.
class ClimbAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};
class ClimbBatManAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};
class ClimbBlackPantherAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};

// Flying over an abyss and swimming through water: the piece is defeated on entry, so the
// charge that follows costs nothing; the racer then runs on the lane's movement.
class FlyAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};
class FlyIronManAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};
class FlyDoctorStrangeAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};
class SwimAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};
class SwimKingSharkAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};

// The abilities that stand still at a piece until their sequence clears it.
class FrozenManAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnExit() override;
};
class PunchAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnExit() override;
};
class PunchRockManAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnExit() override;
};
class AttackThorAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
    void OnExit() override;
};

// The finale's duel: on entry the boss fights, the tap button and both heart bars show.
class BoxingAction final : public RacerAction {
public:
    using RacerAction::RacerAction;
    void OnEnter() override;
};

// The hero's machine: one state per characterState value, one action per state.
class CharacterFSM : public Common::FSM::FSM {
public:
    explicit CharacterFSM(Racer& characterControll);

    // Changes to the state registered for the value, then records it; a value that names no
    // state changes nothing.
    void ChageState(characterState state);
    characterState CurrentState() const { return currentState_; }
    void SetCurrentState(characterState state) { currentState_ = state; }

private:
    characterState currentState_ = characterState::Idle;
};
