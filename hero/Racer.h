#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "framework/TypeHuman.h"
#include "framework/characterState.h"
#include "framework/typeTrap.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

class DataGame;
class EachIconControll;
class EachTrapControll;
class LevelManager;
class MapControll;
class PetController;
class SoundManager;
class TemplateStorage;
class TrapControll;
class Ui_LootControll;

// What the hero (CharacterControll) and the bots (BotControll) share: the same form, icon,
// lane and knock-out data, and the rules that work on it. Both racers run this code; where
// they differ, the difference is one of the virtual hooks in the section "How the racers
// differ" below, and nowhere else.
class Racer : public engine::Component {
public:
    using FxList = std::vector<engine::Handle<engine::ParticleSystem>>;
    // A piece's defeat operation, run after a payment (Check_Decreate_Icon).
    using PieceDefeat = void (::EachTrapControll::*)();

    // --- Settings (the racer's template) ---
    engine::Handle<::Ui_LootControll> Ui_LootControll;
    engine::Handle<engine::Animator> Animator;
    // The main volume, switched between solid and trigger.
    engine::Handle<engine::Collider> colli;
    // Entry k: the model of form k (one per TypeHuman value); exactly one is shown.
    std::vector<engine::Handle<engine::GameObject>> Heros;
    std::shared_ptr<::DataGame> DataGame;
    // The ragdoll's body parts; entry 0 is the root part.
    std::vector<engine::Handle<engine::Rigidbody>> Ragdoll;
    // Where the icon aura and the flame effect are attached.
    engine::Handle<engine::Transform> Position_FxLoot;
    FxList FxIronMan, FxFrozenMan, FxSuperMan, FxHulk, FxRockMan, FxSpiderMan, FxBatMan, FxAquaMan, FxThor,
        FxBlackPanther, FxDoctorStrange, FxHammerThor;
    // The aura colour; its saturation drifts with every icon taken and paid.
    engine::Color Color_Defaul{1.0f, 1.0f, 1.0f, 1.0f};
    // The bat form's rope.
    engine::Handle<engine::GameObject> Day;

    // --- Run-time state ---
    engine::Handle<engine::Rigidbody> Rigidbody;
    bool CanMove = false;
    ::TypeHuman TypeHuman = ::TypeHuman::Human;
    // The base form the racer falls back to.
    ::TypeHuman TypeOwner = ::TypeHuman::Human;
    int HasIcon = 0;
    // The first icon of the current stage has been taken.
    bool isChoose_First_Icon = false;
    // On a lane the current form passes.
    bool OnBridge = false;
    // Slot among the racers (set by the level) and current stage (from 1).
    int STT = 0;
    int lv = 0;
    bool hasWeapon = false;
    // Caught by a fall hazard.
    bool isTrap = false;
    // The bat form's rope climb may begin.
    bool isClimb = false;
    // Knocked out, waiting to respawn.
    bool isDie = false;
    engine::Handle<::EachTrapControll> EachTrapControll;
    engine::Handle<::TrapControll> TrapControll;
    engine::Handle<engine::ParticleSystem> Fx_Loot;
    // The aura and its direct children's systems; emptied whenever the aura goes.
    FxList List_Fx_Loot;
    int Max_Icon_In_Player = 0;
    int Has_Icon_In_Bridge = 0;
    int number_Icon_After_Max_Scale = 0;
    bool isDetect = false;
    // Inside a lane, entered from its near side.
    bool TrueBridge = false;
    engine::Handle<LevelManager> gameController;
    // The racer's pet, or none.
    engine::Handle<PetController> petController;

    // --- Icons and forms ---
    // Any trigger contact: takes the icon when the tag is an icon's and the rules allow it.
    void CompareTag_Icon(std::string_view tag, engine::GameObject& eachIconControll);
    // The first icon of a stage: count, badge, aura, size, model (popping up when new).
    void ChangeHero(bool Issame_typeHuman);
    void Inscrease_Hero(int number);
    // Pays `number` icons; paying all falls back to the base form.
    void Descreate_Hero(int number);
    void ChangeColor(int number);
    void Reset_Size();
    // Pays the current piece's cost, then runs the piece's defeat operation `a` (if any).
    void Check_Decreate_Icon(PieceDefeat a = nullptr);
    // `number` icons of the current form reappear on the current stage's segment.
    void Big_Sqawn(int number);
    void Return_List_Hide_Icon(engine::GameObject& eachIconControll);
    void SetHero(int id);
    // Every form effect off.
    void InitFx();
    void SetFxAquaMan(bool isTrue);
    void SetFxBatMan(bool isTrue);
    void SetFxHulk(bool isTrue);
    void SetFxIronMan(bool isTrue);
    void SetFxRockMan(bool isTrue);
    void SetFxSuperMan(bool isTrue);
    void SetFxSpiderMan(bool isTrue);
    void SetFxThor(bool isTrue);
    void SetFxBlackPanther(bool isTrue);
    void SetFxDoctorStrange(bool isTrue);
    void SetFxHammerThor(bool isTrue);
    void SetFxFrozenMan(bool isTrue);

    // --- Obstacle lanes ---
    // The lane's own volume was entered.
    void WhenEnterTrap(::TrapControll& trapControll);
    // A piece's detection volume: react by form, icons and piece.
    void WhenDetectTrap(::EachTrapControll& eachTrapControll);
    // The far end of a lane.
    void WhenExitEachTrap(engine::GameObject& exit);
    // The lane's own volume was left: stage advance, the last stage's outcome, or nothing.
    void ExitTrap(engine::GameObject& lane);
    // On: the body kinematic and the main volume a trigger (moved only by code); off: back.
    virtual void SetWhen_SpecialTrap(bool isTrue);
    // Per-frame step of the running, flying and swimming states.
    void Run();
    // Per-frame step of the climbing states.
    void Climb();
    // The current form may cross the lane's kind.
    bool FormPasses(const ::TrapControll& lane) const;

    // --- Abilities at obstacle pieces ---
    void Punch(float time);
    void Thor(float time);
    void FrozenMan(float time);
    void BatMan(float time_Move, float time, float time_Delay_day, float time_day);
    void Reset_Day();
    void Turn_Fx_Hulk(float time, float time1);
    void Turn_Fx_Rockman(float time, float time1);
    void Turn_Fx_Thor(float TimeBefore, float time);
    void Turn_Fx_Frozenman(float timeBefore, float time);
    void Turn_Fx_Batman(float timeBefore, float time);

    // --- Pet ---
    // The old pet goes; pet `id` of the content storage (none for −1 or an id with no
    // template) is made beside the racer in its scene, five times its template size, and
    // follows it.
    void SpawnPet(int id);

    // --- Pick-ups, fall hazards and bumps ---
    // Pick-ups work in any condition, also knocked out: speed factors of overlapping ones
    // multiply and the first to end restores the base speed; the sword lasts its own time.
    void SpeedUp();
    void SpeedDown();
    void Sword();
    // A fall hazard ("Banana", "Pond", "Wind") was entered: ignored while caught or knocked out.
    void EnterFallHazard(std::string_view tag);
    // A fall hazard was left: caught for 1.5 s more, or 3 s while still unable to move.
    void LeaveFallHazard();
    // A solid contact with another racer, judged from this side: off a lane and with neither
    // side down or caught, the bump rule may knock this racer out. The body is steadied 0.3 s
    // later in every case.
    void Bump(Racer& other);
    // Knocked out by a bump: icons out, thrown, respawn later.
    virtual void VaChamManh() = 0;

    // --- Knock-out ---
    // The ability and lane animation booleans off.
    void Set_Ani_When_Die();
    // On: animated (parts kinematic, animator on, main body dynamic); off: limp.
    void SetRagdoll(bool isTrue);
    // The tuning's Force as an impulse on the root part.
    void AddForce_Ragdoll();
    // The ragdoll's animated pose is kept when the racer starts and put back when it stands up
    // again, so a respawned racer does not keep the limbs where the limp body left them.
    void SaveRagdollPose();
    void RestoreRagdollPose();
    // Knocked out at an obstacle (or, for the hero, in the duel).
    virtual void Die() = 0;
    // Back on the track after `a` seconds down: each kind of racer stands up its own way.
    virtual engine::Routine DelayRevive(float a) = 0;
    // The bump rule seen from this racer: the other's sword, or fewer icons with no sword of
    // its own, knocks this racer out.
    bool LosesBumpAgainst(const Racer& other) const;

    // --- How the racers differ ---
    // Changes the racer's machine to the state (the bots' machine has the same ids).
    virtual void ChageState(characterState state) = 0;
    // The racer's name in the race events ("hero", "bot0" …).
    virtual std::string_view RacerName() const = 0;
    // The sound service the racer is heard through: the hero's, none for bots.
    virtual SoundManager* Sound() const { return nullptr; }
    // An icon was taken (after it went back to the pool).
    virtual void OnIconTaken() {}
    // Sideways steering on a lane, −1 … 1 (the hero's stick; bots go straight).
    virtual float LaneSteer() const { return 0.0f; }
    // How much sideways speed a lane's steering has.
    virtual float SteerSpeed() const { return 0.0f; }
    // A lane met from its far side is made solid (the hero) or only ignored (bots).
    virtual bool BlocksLaneFromFarSide() const { return false; }
    // The hero on a failing form stops running in the finale; bots do not look.
    virtual bool InFinale() const { return false; }
    // A climbing form arrived on the last piece of a high wall; a form that does not climb
    // walked onto it (a high wall lane lets every form run on).
    virtual void OnClimbEnd(::EachTrapControll& piece);
    virtual void OnWallEndWithoutClimb(::EachTrapControll& piece);
    // The speed pick-ups act on the hero's steering speed and on a bot's agent.
    virtual void ScaleSpeed(float factor) = 0;
    virtual void RestoreSpeed() = 0;
    // A fall hazard trips the racer (wind: blows it over), and lets it go after its time.
    virtual void Tripped(bool wind) = 0;
    virtual void GotUp(bool wind) = 0;
    // A bump that did not knock this racer out.
    virtual void StoodBump() {}
    // The body after a bump: the hero's spin is stopped, a bot's slide.
    virtual void SteadyAfterBump() = 0;
    // The racer left a stage's lanes beyond them with more stages to go, or the last one.
    virtual void StageAdvance() = 0;
    virtual void LastStageOutcome() = 0;

protected:
    // How long a racer takes to turn back to face down the track.
    static constexpr float kFaceTrackSeconds = 0.1f;

    // The level's segment of the racer's current stage, or null.
    MapControll* CurrentSegment() const;
    // Moves the racer to (its x, the marker's y and z) over `seconds`; then changes to `next`
    // (none: no change).
    void MoveToMarker(const engine::Transform& marker, float seconds, int next);
    // The aura goes, and the list of its systems with it.
    void DestroyAura();
    // The 2 s flame at the aura anchor, then the icons out and the knock-out.
    void Burn();
    void KnockOut();
    // Moves the racer by `delta` as a capsule swept through the level's static volumes: it
    // slides along the walls it meets and never passes through one, whatever the frame length.
    void SweepBy(const engine::Vec3& delta);
    // Every frame: a racer that left the track (beside its bounds or below its floor) is
    // knocked out and stands up again at its stage's start.
    void WatchTrack();
    // The knock-out event, by cause ("bump", "obstacle", "duel", "fell").
    void Knocked(std::string_view cause) const;
    // Down: the body stops colliding and moving by itself until DelayRevive stands it up.
    void StayDownUntilRevive();
    // Rotate face-down toward the piece's Point_Die, then knock out.
    void Fall(::EachTrapControll& piece);
    // What every racer does on leaving a stage's lanes beyond them: on to the next stage
    // (count, limit and first-icon flag of the new segment), or out of the last one.
    void EnterNextStage();
    void LeaveLastStage();

private:
    static void SwitchFx(const FxList& list, bool on);
    void SetBool(int key, bool value) const;
    struct Pose {
        engine::Vec3 position;
        engine::Quat rotation;
    };
    std::vector<Pose> ragdollPose_;
    // Who knocked this racer out by a bump, and in which frame.
    engine::Handle<Racer> bumpedOutBy_;
    std::int64_t bumpedOutFrame_ = -1;
    void ReactPassing(::EachTrapControll& piece);
    void ReactFailing(::EachTrapControll& piece);
    void ReactOffLane(::EachTrapControll& piece);
    bool LaneSidewaysStep(float& h) const;

    engine::Routine PunchSequence(float time, int animation, bool hammer);
    engine::Routine FreezeSequence(float time);
    engine::Routine IceSequence();
    engine::Routine RopeOut(float wait, float time_day);
    engine::Routine ClimbAfter(float wait);
    engine::Routine FxTimer(const FxList* list, float before, float time);

    using SpeedEffect = void (TemplateStorage::*)(float, engine::GameObject&);
    engine::Routine SpeedFor(float a, float factor, SpeedEffect effect);
    engine::Routine Delay_SpeedUp(float a);
    engine::Routine Delay_SpeedDown(float a);
    engine::Routine Delay_Sword(float a);
    engine::Routine TripFor(int pose, bool wind, float a);
    engine::Routine Delay_Trap_Banana(float a);
    engine::Routine Delay_Trap_Pond(float a);
    engine::Routine Delay_Trap_Wind(float a);
    engine::Routine Delay_Trap_Fall(float a);
    engine::Routine Delay_Impact(float a);
};
