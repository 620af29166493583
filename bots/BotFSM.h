#pragma once
#include "framework/BotState.h"
#include "framework/FSM.h"
#include "framework/FSMAction.h"
#include "hero/CharacterFSM.h"

class BotControll;

// The states a bot shares with the hero run the hero's own actions (they work on the racer's
// shared data, and a bot is heard through no sound service). Only the lane run and the duel
// differ, and the three decision states are the bot's own.
using BotIdleAction = IdleAction;
using BotJumpAction = JumpAction;
using BotChangeHeroAction = ChangeHeroAction;
using BotTrapAction = TrapAction;
using BotWinAction = CharacterWinAction;
using BotDieAction = DieAction;
using BotClimbAction = ClimbAction;
using BotClimbBatManAction = ClimbBatManAction;
using BotClimbBlackPantherAction = ClimbBlackPantherAction;
using BotFlyAction = FlyAction;
using BotFlyIronManAction = FlyIronManAction;
using BotFlyDoctorStrangeAction = FlyDoctorStrangeAction;
using BotSwimAction = SwimAction;
using BotSwimKingSharkAction = SwimKingSharkAction;
using BotFrozenManAction = FrozenManAction;
using BotPunchAction = PunchAction;
using BotPunchRockManAction = PunchRockManAction;
using BotAttackThorAction = AttackThorAction;
// A bot never boxes; the state is registered and does nothing.
using BotBoxingAction = DieAction;

// The bot's own actions hold the bot controller.
class BotAction : public Common::FSM::FSMAction {
public:
    BotAction(Common::FSM::FSMState& owner, BotControll& botControll) : FSMAction(owner), botControll(botControll) {}

protected:
    BotControll& botControll;
};

// Crossing a lane: the lane run while the race is open and the hero is not boxing; otherwise
// the bot stops where it is (Die). "Run" is never switched here: it stays on all level.
class BotRunAction final : public BotAction {
public:
    using BotAction::BotAction;
    void OnUpdate() override;
};

// Hunting icons: a drawn number of them, of the bot's group.
class FindIconAction final : public BotAction {
public:
    using BotAction::BotAction;
    void OnEnter() override;
    void OnUpdate() override;
};

// Walking to the chosen lane's entry.
class GoBridgeAction final : public BotAction {
public:
    using BotAction::BotAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};

// Chasing a weaker racer for a limited time.
class FindPlayerAction final : public BotAction {
public:
    using BotAction::BotAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};

// The bot's machine: one state per BotState value, one action per state. No current state
// until the race starts.
class BotFSM : public Common::FSM::FSM {
public:
    explicit BotFSM(BotControll& botControll);

    // Changes to the state registered for the value, then records it; a value that names no
    // state changes nothing.
    void ChageState(BotState state);
    BotState CurrentGameState() const { return currentGameState_; }
    void SetCurrentGameState(BotState state) { currentGameState_ = state; }

private:
    BotState currentGameState_ = BotState::Idle;
};
