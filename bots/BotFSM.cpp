/*
 * Ties the bot's state machine to BotControll. The constructor registers one state and one action
 * for each BotState value it lists, and the bot-only actions keep no data of their own: they pass
 * enter, update and exit on to the controller, which holds what has to last between frames.
 * ChageState is the way in for a change of state, and it looks the target up among the states the
 * constructor added.
 */
#include "bots/BotFSM.h"

#include "bots/BotControll.h"
#include "framework/LevelResult.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"

// The race is checked again on every update, so a bot stops in the middle of a lane as soon as a
// result is set or the hero starts boxing. A null level counts as a closed race and leads to Die,
// while a null hero counts as not boxing and lets the run go on.
void BotRunAction::OnUpdate() {
    const LevelManager* level = botControll.gameController.Get();
    const CharacterControll* hero = botControll.Hero();
    if (level && level->Result == LevelResult::NotDecided && !(hero && hero->isBoxing)) botControll.Run();
    else botControll.ChageState(BotState::Die);
}

// The number is drawn again on each entry, ahead of the search, so a return to this state does not
// carry on with the earlier draw.
void FindIconAction::OnEnter() {
    botControll.SetRadom_Number_Loot();
    botControll.FindIcon();
}
void FindIconAction::OnUpdate() { botControll.Check_Icon(); }

void GoBridgeAction::OnEnter() { botControll.GoBridge(); }
void GoBridgeAction::OnUpdate() {
    // This call comes first because Destination is read after it: a correction made to Destination
    // here reaches SetDestination in the same update.
    botControll.BaoVe_Destination_GoBridge();
    botControll.SetDestination(botControll.Destination);
}
void GoBridgeAction::OnExit() { botControll.Exit_Go_Bridge(); }

void FindPlayerAction::OnEnter() { botControll.Find_Player(); }
void FindPlayerAction::OnUpdate() { botControll.Check_Target_Find(); }
void FindPlayerAction::OnExit() { botControll.Exit_Find_Player(); }

BotFSM::BotFSM(BotControll& botControll) : FSM("Bot FSM") {
    // The shared actions take the racer, the bot's own the bot.
    auto add = [&]<class Action>(BotState id, Action*) {
        Common::FSM::FSMState* state = AddState(static_cast<int>(id));
        CreateAction<Action>(*state, botControll);
    };
    // The null pointers are never read. They only carry the action's type, from which the lambda
    // deduces Action; a state without a line here cannot be found by ChageState.
    add(BotState::Idle, static_cast<BotIdleAction*>(nullptr));
    add(BotState::Run, static_cast<BotRunAction*>(nullptr));
    add(BotState::Climb, static_cast<BotClimbAction*>(nullptr));
    add(BotState::Fly, static_cast<BotFlyAction*>(nullptr));
    add(BotState::Jump, static_cast<BotJumpAction*>(nullptr));
    add(BotState::Swim, static_cast<BotSwimAction*>(nullptr));
    add(BotState::ChangeHero, static_cast<BotChangeHeroAction*>(nullptr));
    add(BotState::Punch, static_cast<BotPunchAction*>(nullptr));
    add(BotState::ClimbBatMan, static_cast<BotClimbBatManAction*>(nullptr));
    add(BotState::FlyIronMan, static_cast<BotFlyIronManAction*>(nullptr));
    add(BotState::FrozenMan, static_cast<BotFrozenManAction*>(nullptr));
    add(BotState::PunchRockMan, static_cast<BotPunchRockManAction*>(nullptr));
    add(BotState::AttackThor, static_cast<BotAttackThorAction*>(nullptr));
    add(BotState::ClimbBlackPanther, static_cast<BotClimbBlackPantherAction*>(nullptr));
    add(BotState::FlyDoctorStrange, static_cast<BotFlyDoctorStrangeAction*>(nullptr));
    add(BotState::SwimKingShark, static_cast<BotSwimKingSharkAction*>(nullptr));
    add(BotState::Boxing, static_cast<BotBoxingAction*>(nullptr));
    add(BotState::Trap, static_cast<BotTrapAction*>(nullptr));
    add(BotState::Win, static_cast<BotWinAction*>(nullptr));
    add(BotState::Die, static_cast<BotDieAction*>(nullptr));
    add(BotState::FindIcon, static_cast<FindIconAction*>(nullptr));
    add(BotState::GoBridge, static_cast<GoBridgeAction*>(nullptr));
    add(BotState::FindPlayer, static_cast<FindPlayerAction*>(nullptr));
}

void BotFSM::ChageState(BotState state) {
    Common::FSM::FSMState* target = FindState(static_cast<int>(state));
    if (!target) return;
    // The value is recorded last, so code that runs inside the change still sees the previous
    // state in CurrentGameState().
    ChangeToState(*target);
    currentGameState_ = state;
}
