/*
 * Turns a characterState value into entry, per-frame and exit calls on one Racer. The CharacterFSM
 * constructor registers a state with one action for each value it lists, and ChageState looks a
 * value up, switches to it and records it. The actions hold the same Racer reference, so its
 * CanMove and isClimb flags, its animator and its current trap piece are the state they share.
 * What an action's entry switches on, its own exit must switch off, except in the duel, which has
 * no exit step. Climbs pay their icons on exit; flying and swimming pay on entry, after defeating
 * the piece.
 */
#include "hero/CharacterFSM.h"

#include "hero/RacerAnimatorKeys.h"
#include "audio/SoundManager.h"
#include "engine/anim/Animator.h"
#include "framework/GameEvents.h"
#include "hero/Racer.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "obstacles/BossControll.h"
#include "obstacles/EachTrapControll.h"
#include "ui/UiController.h"

namespace {
using namespace RacerAnimatorKeys;

// The animator is fetched anew at each call. A racer without one at that moment just skips the
// flag, and the rest of the action still runs.
void SetBool(Racer& racer, int key, bool value) {
    if (engine::Animator* animator = racer.Animator.Get()) animator->SetBool(key, value);
}

// The racer's looping action sound, when the racer is heard at all.
void Loop(Racer& racer, void (SoundManager::*loop)(bool), bool on) {
    // The same method starts and stops a loop, so an action's entry and exit must name the same
    // one or the sound plays on. The brackets are needed because a call binds tighter than the ->*
    // operator.
    if (SoundManager* sound = racer.Sound()) (sound->*loop)(on);
}

// Reports the start of an ability. The ability actions call it first on entry, before a charge can
// change the racer's icon count or form.
void Ability(const Racer& racer, characterState which) {
    GameEvents::Emit("ability", {{"racer", racer.RacerName()}, {"which", ToString(which)}});
}

// Works on the piece the racer's handle names at the moment of the call, and does nothing when
// there is none.
void DefeatPiece(Racer& racer, void (EachTrapControll::*defeat)()) {
    if (EachTrapControll* piece = racer.EachTrapControll.Get()) (piece->*defeat)();
}

// Leaving a climb: after the climb's cost is paid, a wall that still blocks is lowered.
void LowerWallIfBlocking(Racer& racer) {
    EachTrapControll* piece = racer.EachTrapControll.Get();
    if (piece && piece->isTrap) piece->False_High_Wall();
}
}  // namespace

// Running reports no ability and charges nothing. It moves the racer through Run, the same step
// that the flying and swimming actions use.
void RunAction::OnEnter() {
    SetBool(characterControll, kRun, true);
    characterControll.CanMove = false;
}
void RunAction::OnUpdate() { characterControll.Run(); }
void RunAction::OnExit() {
    SetBool(characterControll, kRun, false);
    characterControll.CanMove = true;
}

// Entry charges nothing. The price is taken in OnExit, so leaving this state pays for the piece
// whatever the reason for leaving.
void ClimbAction::OnEnter() {
    Ability(characterControll, characterState::Climb);
    Loop(characterControll, &SoundManager::PlaySpiderMan_Climb, true);
    characterControll.CanMove = false;
    SetBool(characterControll, kClimb, true);
}
void ClimbAction::OnUpdate() { characterControll.Climb(); }
void ClimbAction::OnExit() {
    // Comes before the wall is lowered because it reads Icon_Pass_Trap as the piece holds it now.
    // The payment can use up the last icons and put the racer back in its own form on this line.
    characterControll.Check_Decreate_Icon();
    Loop(characterControll, &SoundManager::PlaySpiderMan_Climb, false);
    LowerWallIfBlocking(characterControll);
    characterControll.CanMove = true;
    SetBool(characterControll, kClimb, false);
}

// Unlike the other two climbs, this one does not step upward from the first frame: OnUpdate waits
// for isClimb, while BatMan runs the opening sequence.
void ClimbBatManAction::OnEnter() {
    Ability(characterControll, characterState::ClimbBatMan);
    Loop(characterControll, &SoundManager::PlayBatman_Rope_loop, true);
    // Cleared before the sequence starts, so that a true value left from before cannot make
    // OnUpdate call Climb too early.
    characterControll.isClimb = false;
    characterControll.CanMove = false;
    SetBool(characterControll, kSwing, true);
    characterControll.Turn_Fx_Batman(0.2f, 0.4f);
    characterControll.BatMan(0.2f, 0.5f, 0.4f, 0.1f);
}
void ClimbBatManAction::OnUpdate() {
    if (characterControll.isClimb) characterControll.Climb();
}
void ClimbBatManAction::OnExit() {
    characterControll.Check_Decreate_Icon();
    Loop(characterControll, &SoundManager::PlayBatman_Rope_loop, false);
    characterControll.Reset_Day();
    LowerWallIfBlocking(characterControll);
    // Cleared on the way out as well, so the flag does not outlive the state when it is left in
    // the middle of a climb.
    characterControll.isClimb = false;
    characterControll.CanMove = true;
    SetBool(characterControll, kSwing, false);
}

// Uses the same sound loop and the same Climb step as ClimbAction, but its own animator flag,
// kClimb1, and its own effect list.
void ClimbBlackPantherAction::OnEnter() {
    Ability(characterControll, characterState::ClimbBlackPanther);
    Loop(characterControll, &SoundManager::PlaySpiderMan_Climb, true);
    characterControll.SetFxBlackPanther(true);
    characterControll.CanMove = false;
    SetBool(characterControll, kClimb1, true);
}
void ClimbBlackPantherAction::OnUpdate() { characterControll.Climb(); }
void ClimbBlackPantherAction::OnExit() {
    characterControll.Check_Decreate_Icon();
    Loop(characterControll, &SoundManager::PlaySpiderMan_Climb, false);
    // The list is named outright, not chosen by TypeHuman, so it is switched off even if the
    // charge above has just changed the racer's form.
    characterControll.SetFxBlackPanther(false);
    LowerWallIfBlocking(characterControll);
    characterControll.CanMove = true;
    SetBool(characterControll, kClimb1, false);
}

// The price is settled here, so OnExit only undoes the sound, steering, effect and animator flag.
void FlyAction::OnEnter() {
    Ability(characterControll, characterState::Fly);
    Loop(characterControll, &SoundManager::PlaySuperman_Fly, true);
    characterControll.SetFxSuperMan(true);
    characterControll.CanMove = false;
    SetBool(characterControll, kFly, true);
    // Must stay ahead of Check_Decreate_Icon, which reads the piece's price at once. In the other
    // order the racer would pay the price the piece held before its defeat.
    DefeatPiece(characterControll, &EachTrapControll::False_Wind);
    characterControll.Check_Decreate_Icon();
}
void FlyAction::OnUpdate() { characterControll.Run(); }
void FlyAction::OnExit() {
    Loop(characterControll, &SoundManager::PlaySuperman_Fly, false);
    characterControll.CanMove = true;
    characterControll.SetFxSuperMan(false);
    SetBool(characterControll, kFly, false);
}

// Follows the same steps as FlyAction with its own flag and effects; kFly1 must be the flag
// cleared on exit, or the flying pose would stay set.
void FlyIronManAction::OnEnter() {
    Ability(characterControll, characterState::FlyIronMan);
    Loop(characterControll, &SoundManager::PlaySuperman_Fly, true);
    characterControll.CanMove = false;
    SetBool(characterControll, kFly1, true);
    // Defeat first, charge after, as in FlyAction.
    DefeatPiece(characterControll, &EachTrapControll::False_Wind);
    characterControll.SetFxIronMan(true);
    characterControll.Check_Decreate_Icon();
}
void FlyIronManAction::OnUpdate() { characterControll.Run(); }
void FlyIronManAction::OnExit() {
    Loop(characterControll, &SoundManager::PlaySuperman_Fly, false);
    characterControll.CanMove = true;
    SetBool(characterControll, kFly1, false);
    characterControll.SetFxIronMan(false);
}

// The third flying form, with kFly2 and its own effects. It shares the sound loop and the Run step
// with the other two, so a change to either is felt in all three.
void FlyDoctorStrangeAction::OnEnter() {
    Ability(characterControll, characterState::FlyDoctorStrange);
    Loop(characterControll, &SoundManager::PlaySuperman_Fly, true);
    characterControll.SetFxDoctorStrange(true);
    characterControll.CanMove = false;
    SetBool(characterControll, kFly2, true);
    DefeatPiece(characterControll, &EachTrapControll::False_Wind);
    characterControll.Check_Decreate_Icon();
}
void FlyDoctorStrangeAction::OnUpdate() { characterControll.Run(); }
void FlyDoctorStrangeAction::OnExit() {
    Loop(characterControll, &SoundManager::PlaySuperman_Fly, false);
    characterControll.CanMove = true;
    characterControll.SetFxDoctorStrange(false);
    SetBool(characterControll, kFly2, false);
}

// Built like the flying actions, but the piece is cleared through False_Water and the sound is the
// swimming loop.
void SwimAction::OnEnter() {
    Ability(characterControll, characterState::Swim);
    Loop(characterControll, &SoundManager::PlaySwim, true);
    characterControll.SetFxAquaMan(true);
    characterControll.CanMove = false;
    SetBool(characterControll, kSwim, true);
    // Before the charge, for the same reason as the wind piece in FlyAction.
    DefeatPiece(characterControll, &EachTrapControll::False_Water);
    characterControll.Check_Decreate_Icon();
}
void SwimAction::OnUpdate() { characterControll.Run(); }
void SwimAction::OnExit() {
    characterControll.SetFxAquaMan(false);
    Loop(characterControll, &SoundManager::PlaySwim, false);
    characterControll.CanMove = true;
    SetBool(characterControll, kSwim, false);
}

// King Shark swims with the Aqua Man effects; it has none of its own.
void SwimKingSharkAction::OnEnter() {
    Ability(characterControll, characterState::SwimKingShark);
    Loop(characterControll, &SoundManager::PlaySwim, true);
    characterControll.SetFxAquaMan(true);
    characterControll.CanMove = false;
    SetBool(characterControll, kSwim1, true);
    // Before the charge here too; apart from kSwim1 and the reported state, the steps match
    // SwimAction's.
    DefeatPiece(characterControll, &EachTrapControll::False_Water);
    characterControll.Check_Decreate_Icon();
}
void SwimKingSharkAction::OnUpdate() { characterControll.Run(); }
void SwimKingSharkAction::OnExit() {
    characterControll.SetFxAquaMan(false);
    Loop(characterControll, &SoundManager::PlaySwim, false);
    characterControll.CanMove = true;
    SetBool(characterControll, kSwim1, false);
}

// There is no OnUpdate, so this action moves nothing from frame to frame. Steering comes back only
// through OnExit, which means the state has to be left for the player to regain control.
void FrozenManAction::OnEnter() {
    Ability(characterControll, characterState::FrozenMan);
    characterControll.CanMove = false;
    characterControll.Turn_Fx_Frozenman(0.2f, 0.6f);
    characterControll.FrozenMan(0.8f);
}
void FrozenManAction::OnExit() { characterControll.CanMove = true; }

// Starts the sequence and then leaves the work to it: no animator flag is set here and no icons
// are charged by the action itself.
void PunchAction::OnEnter() {
    Ability(characterControll, characterState::Punch);
    characterControll.CanMove = false;
    characterControll.Turn_Fx_Hulk(0.4f, 0.4f);
    characterControll.Punch(0.8f);
}
void PunchAction::OnExit() { characterControll.CanMove = true; }

// Runs the same Punch call with the same 0.8 as PunchAction; only the effect and the reported
// state differ.
void PunchRockManAction::OnEnter() {
    Ability(characterControll, characterState::PunchRockMan);
    characterControll.CanMove = false;
    characterControll.Turn_Fx_Rockman(0.4f, 0.4f);
    characterControll.Punch(0.8f);
}
void PunchRockManAction::OnExit() { characterControll.CanMove = true; }

// Same shape as the punches, with Thor as the sequence. Both calls are made once, on entry, and
// are not repeated while the state lasts.
void AttackThorAction::OnEnter() {
    Ability(characterControll, characterState::AttackThor);
    characterControll.CanMove = false;
    characterControll.Turn_Fx_Thor(0.3f, 0.5f);
    characterControll.Thor(0.8f);
}
void AttackThorAction::OnExit() { characterControll.CanMove = true; }

// Boss, interface and music are each looked up separately, so one that is absent does not hold
// back the others, and duel_start is sent in every case. With no OnExit, leaving this state undoes
// none of it.
void BoxingAction::OnEnter() {
    const LevelManager* level = characterControll.gameController.Get();
    if (BossControll* boss = level ? level->Boss.Get() : nullptr) boss->isBoxingState = boss->isBoxing = true;
    GameManager* game = GameManager::Instance();
    if (::UiController* ui = game ? game->UiController() : nullptr) {
        ui->TapBtn(true);
        ui->ShowHeart(true);
    }
    // Taken from the SoundManager itself and not from the racer's Sound(), so the music does not
    // depend on whether this racer is heard.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayDuelMusic();
    GameEvents::Emit("duel_start", {{"racer", characterControll.RacerName()}});
}

// Registers the states but enters none; currentState_ keeps its initial Idle until ChageState or
// SetCurrentState is called. The actions keep a reference to the racer, so it must outlive this
// machine.
CharacterFSM::CharacterFSM(Racer& characterControll) : FSM("Character FSM") {
    // The second parameter only carries a type: a null pointer cast to the action's class lets the
    // compiler deduce Action. It is not dereferenced.
    auto add = [&]<class Action>(characterState id, Action*) {
        Common::FSM::FSMState* state = AddState(static_cast<int>(id));
        CreateAction<Action>(*state, characterControll);
    };
    // The integer value of the enum is the key that ChageState searches for, so a new
    // characterState value needs a line here before it can be entered.
    add(characterState::Run, static_cast<RunAction*>(nullptr));
    add(characterState::Idle, static_cast<IdleAction*>(nullptr));
    add(characterState::Climb, static_cast<ClimbAction*>(nullptr));
    add(characterState::Fly, static_cast<FlyAction*>(nullptr));
    add(characterState::Swim, static_cast<SwimAction*>(nullptr));
    add(characterState::Jump, static_cast<JumpAction*>(nullptr));
    add(characterState::Punch, static_cast<PunchAction*>(nullptr));
    add(characterState::ClimbBatMan, static_cast<ClimbBatManAction*>(nullptr));
    add(characterState::FlyIronMan, static_cast<FlyIronManAction*>(nullptr));
    add(characterState::FrozenMan, static_cast<FrozenManAction*>(nullptr));
    add(characterState::PunchRockMan, static_cast<PunchRockManAction*>(nullptr));
    add(characterState::AttackThor, static_cast<AttackThorAction*>(nullptr));
    add(characterState::ClimbBlackPanther, static_cast<ClimbBlackPantherAction*>(nullptr));
    add(characterState::FlyDoctorStrange, static_cast<FlyDoctorStrangeAction*>(nullptr));
    add(characterState::SwimKingShark, static_cast<SwimKingSharkAction*>(nullptr));
    add(characterState::Boxing, static_cast<BoxingAction*>(nullptr));
    add(characterState::ChangeHero, static_cast<ChangeHeroAction*>(nullptr));
    add(characterState::Trap, static_cast<TrapAction*>(nullptr));
    add(characterState::Die, static_cast<DieAction*>(nullptr));
    add(characterState::Win, static_cast<CharacterWinAction*>(nullptr));
}

// A request for the state already recorded is not filtered out; it goes to ChangeToState like any
// other.
void CharacterFSM::ChageState(characterState state) {
    Common::FSM::FSMState* target = FindState(static_cast<int>(state));
    if (!target) return;
    ChangeToState(*target);
    // Written after the switch, so code that runs inside ChangeToState still reads the previous
    // state from CurrentState().
    currentState_ = state;
}
