// The racers at obstacle lanes: entering, running, climbing, each piece, leaving.
#include <algorithm>

#include "audio/SoundManager.h"
#include "data/catalogues/DataGame.h"
#include "data/catalogues/TemplateStorage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "framework/GameEvents.h"
#include "framework/LevelResult.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "hero/Racer.h"
#include "obstacles/EachTrapControll.h"
#include "obstacles/PieceWallControll.h"
#include "obstacles/TrapControll.h"

namespace {
constexpr float kPieceMoveSeconds = 0.2f;
constexpr float kExitMoveSeconds = 0.1f;
constexpr float kFlameSeconds = 2.0f;
// Lies outside the states' ids, which is why MoveToMarker takes an int and not a characterState.
constexpr int kNoState = -1;

int Id(characterState state) { return static_cast<int>(state); }
}  // namespace

// The table has one row per lane kind, listing the ids of the forms that pass it. Missing data or
// a missing row means that no form passes.
bool Racer::FormPasses(const ::TrapControll& lane) const {
    if (!DataGame) return false;
    const auto kind = static_cast<std::size_t>(lane.typeTrap);
    if (kind >= DataGame->IdHero_Pass_IdTrap.size()) return false;
    const std::vector<int>& forms = DataGame->IdHero_Pass_IdTrap[kind];
    return std::find(forms.begin(), forms.end(), static_cast<int>(TypeHuman)) != forms.end();
}

// While this is on, the main volume no longer collides, so on a lane it is SweepBy that keeps the
// racer from going through walls.
void Racer::SetWhen_SpecialTrap(bool isTrue) {
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetKinematic(isTrue);
    if (engine::Collider* volume = colli.Get()) volume->SetTrigger(isTrue);
}

void Racer::MoveToMarker(const engine::Transform& marker, float seconds, int next) {
    engine::Transform& self = transform();
    // The racer keeps its own x, so it goes straight ahead or up and is not pulled to the middle
    // of the piece.
    const engine::Vec3 to(self.position().x, marker.position().y, marker.position().z);
    engine::Tween move = engine::Tweens::Move(self, to, seconds);
    if (next == kNoState) return;
    // The tween ends with this racer's object, so the racer is there when it completes.
    move.OnComplete([this, next] { ChageState(static_cast<characterState>(next)); });
}

void Racer::KnockOut() {
    // Sent only for a racer inside a lane it entered from the near side. The paid count is what it
    // came in with less what it has now: in with 8 and down to 5 gives 3. It is read before the
    // calls below can touch HasIcon.
    if (const ::TrapControll* lane = TrapControll.Get(); lane && TrueBridge)
        GameEvents::Emit("lane_failed", {{"racer", RacerName()}, {"stage", lv}, {"kind", ToString(lane->typeTrap)},
                                         {"paid", Has_Icon_In_Bridge - HasIcon}});
    // The icons go out before Die, while TypeHuman is still the form they belong to.
    Big_Sqawn(HasIcon);
    Die();
}

// The flame needs the storage and the anchor, but the knock-out follows even without them.
void Racer::Burn() {
    TemplateStorage* storage = TemplateStorage::Instance();
    if (storage && Position_FxLoot) storage->Instan_FxFlame(kFlameSeconds, Position_FxLoot->gameObject());
    KnockOut();
}

void Racer::Fall(::EachTrapControll& piece) {
    engine::Transform& self = transform();
    engine::Tweens::Rotate(self, engine::Vec3(90.0f, 0.0f, 0.0f), kPieceMoveSeconds);
    // Without a Point_Die the racer turns on the spot; the move still takes its 0.2 s, so the
    // knock-out comes at the same time either way.
    const engine::Vec3 to = piece.Point_Die ? piece.Point_Die->position() : self.position();
    // As in MoveToMarker: the racer outlives its own tween.
    engine::Tweens::Move(self, to, kPieceMoveSeconds).OnComplete([this] { KnockOut(); });
}

void Racer::WhenEnterTrap(::TrapControll& lane) {
    // A racer that came in along the line between two lanes touches both entries; the lane it
    // took first is its lane until it is out or knocked out. Taking the second as well left it
    // on one lane's rules and the other's place, climbing or waiting for ever.
    if (const ::TrapControll* taken = TrapControll.Get(); TrueBridge && taken && taken != &lane) return;
    engine::Tweens::Rotate(transform(), engine::Vec3(0.0f), kFaceTrackSeconds);
    TrapControll = &lane;
    // Kept as the starting count from which the lane events work out the icons paid.
    Has_Icon_In_Bridge = HasIcon;
    // The track runs towards larger z, so a racer at 52 meeting a lane at 50 comes from the far
    // side. The lane is noted, but neither TrueBridge nor OnBridge is set.
    if (transform().position().z >= lane.transform().position().z) {
        if (BlocksLaneFromFarSide())
            if (auto* volume = lane.GetComponent<engine::Collider>()) volume->SetTrigger(false);
        return;
    }
    const bool passes = FormPasses(lane);
    GameEvents::Emit("lane_entered", {{"racer", RacerName()}, {"stage", lv}, {"kind", ToString(lane.typeTrap)},
                                      {"form", ToString(TypeHuman)}, {"passes", passes}});
    if (passes) {
        TrueBridge = true;
        OnBridge = true;
        ChageState(characterState::Run);
        SetWhen_SpecialTrap(true);
        return;
    }
    if (lane.typeTrap == ::typeTrap::Wall) {
        // This entry has not set TrueBridge, so KnockOut would not report the failure; it is sent
        // here, with nothing paid.
        GameEvents::Emit("lane_failed",
                         {{"racer", RacerName()}, {"stage", lv}, {"kind", ToString(lane.typeTrap)}, {"paid", 0}});
        Burn();
        return;
    }
    // A form that fails the other kinds still runs in, but without OnBridge. WhenDetectTrap
    // therefore sends it to ReactOffLane, where the first pieces decide its fate.
    TrueBridge = true;
    ChageState(characterState::Run);
    SetWhen_SpecialTrap(true);
}

// Sets h to 0 when the next step would cross the lane's edge, and tells whether any sideways
// movement is left. At x 1.9 with h 1, a frame of 0.02 s and a steering speed of 10, the next x is
// 2.1; with RightBlock at 2.0 the step is dropped. A lane without a block has no limit on that
// side.
bool Racer::LaneSidewaysStep(float& h) const {
    const ::TrapControll* lane = TrapControll.Get();
    const float x = transform().position().x;
    const float next = x + h * engine::Time::deltaTime * SteerSpeed();
    if (lane && h < 0.0f && lane->LeftBlock && next < lane->LeftBlock->position().x) h = 0.0f;
    if (lane && h > 0.0f && lane->RightBlock && lane->RightBlock->position().x < next) h = 0.0f;
    return h != 0.0f;
}

void Racer::Run() {
    // OnBridge was given to a passing form, so a failing one here has changed since, for example
    // by paying its last icon. The racer is then knocked out at once, and each return keeps it
    // from moving in that frame.
    if (const ::TrapControll* lane = TrapControll.Get();
        lane && !FormPasses(*lane) && !InFinale() && OnBridge && !isDie) {
        switch (lane->typeTrap) {
            case ::typeTrap::Wall:
                ChageState(characterState::Idle);
                Burn();
                return;
            case ::typeTrap::Abyss:
                ChageState(characterState::Idle);
                KnockOut();
                return;
            case ::typeTrap::Water:
                if (!lane->isIce) {
                    ChageState(characterState::Idle);
                    KnockOut();
                    return;
                }
                // An ice lane carries any form, so the racer runs on.
                break;
            case ::typeTrap::HighWall: break;
        }
    }
    float h = LaneSteer();
    if (SoundManager* sound = Sound()) sound->PlayFootStep();
    // The result is not needed: h is already 0 at an edge, and the racer goes on forward.
    LaneSidewaysStep(h);
    const float dt = engine::Time::deltaTime;
    const float forward = DataGame ? DataGame->SpeedRun : 0.0f;
    SweepBy(engine::Vec3(h * dt * SteerSpeed(), 0.0f, dt * forward));
}

void Racer::Climb() {
    ::EachTrapControll* piece = EachTrapControll.Get();
    if (!piece) return;
    // On these pieces the climb goes straight up, with no forward movement. A middle piece that is
    // not a trap ends it: the racer moves to the marker and runs on.
    if (piece->isFirstTrap || piece->isLastTrap || piece->isTrap) {
        float h = LaneSteer();
        LaneSidewaysStep(h);
        const float dt = engine::Time::deltaTime;
        const float up = DataGame ? DataGame->SpeedClimb : 0.0f;
        SweepBy(engine::Vec3(h * dt * SteerSpeed(), dt * up, 0.0f));
        return;
    }
    if (piece->Point_Move) MoveToMarker(*piece->Point_Move, kPieceMoveSeconds, Id(characterState::Run));
    else ChageState(characterState::Run);
}

void Racer::OnClimbEnd(::EachTrapControll& piece) {
    if (piece.Point_Move) MoveToMarker(*piece.Point_Move, kPieceMoveSeconds, Id(characterState::Idle));
    else ChageState(characterState::Idle);
}

void Racer::OnWallEndWithoutClimb(::EachTrapControll& piece) {
    // Idle comes before the move here and no state follows it, whereas OnClimbEnd changes to Idle
    // only on arrival.
    ChageState(characterState::Idle);
    if (piece.Point_Move) MoveToMarker(*piece.Point_Move, kPieceMoveSeconds, kNoState);
}

void Racer::WhenDetectTrap(::EachTrapControll& piece) {
    // Stored before any reaction, because the climbing step and the icon payment work on the
    // current piece.
    EachTrapControll = &piece;
    if (!OnBridge) {
        ReactOffLane(piece);
        return;
    }
    // Having exactly the cost is enough: 3 icons pass a piece that asks for 3. The form is checked
    // again because it may have changed since the lane was entered.
    if (HasIcon >= piece.Icon_Pass_Trap) {
        const ::TrapControll* lane = TrapControll.Get();
        if (lane && FormPasses(*lane)) ReactPassing(piece);
        else ReactFailing(piece);
        return;
    }
    // With too few icons only a trap piece stops the racer; at any other piece nothing happens.
    if (piece.isTrap && !isDie) {
        if (piece.typeTrap == ::typeTrap::Wall) Burn();
        else KnockOut();
    }
}

// Reacts by form: the piece's place in the lane decides whether the ability starts, is paid for or
// ends. Apart from ice lanes, a piece that is both first and last is treated as the first.
void Racer::ReactPassing(::EachTrapControll& piece) {
    const bool first = piece.isFirstTrap;
    const bool last = piece.isLastTrap;
    const bool middle = !first && !last;
    const ::TrapControll* lane = TrapControll.Get();
    // Moves onto the piece's marker, then into `next`; without a marker, straight into it.
    auto moveThen = [&](characterState next) {
        if (piece.Point_Move) MoveToMarker(*piece.Point_Move, kPieceMoveSeconds, Id(next));
        else ChageState(next);
    };
    auto dive = [&] {
        if (SoundManager* sound = Sound()) sound->PlayDown();
    };
    characterState ability = characterState::Idle;
    switch (TypeHuman) {
        case ::TypeHuman::Aqua_Man:
        case ::TypeHuman::King_Shark:
            ability = TypeHuman == ::TypeHuman::Aqua_Man ? characterState::Swim : characterState::SwimKingShark;
            // On an ice lane every piece but the last starts the swim and is paid for, the first
            // included. In open water the first piece only starts it, and the middle ones are paid
            // for.
            if (lane && lane->isIce) {
                if (last) {
                    moveThen(characterState::Run);
                } else {
                    dive();
                    moveThen(ability);
                    // Paid after the swim has been chosen, since paying the last icon falls back
                    // to the base form.
                    Check_Decreate_Icon(&::EachTrapControll::False_Water);
                }
            } else if (first) {
                dive();
                moveThen(ability);
            } else if (middle) {
                Check_Decreate_Icon(&::EachTrapControll::False_Water);
            } else {
                moveThen(characterState::Run);
            }
            return;
        case ::TypeHuman::Super_Man:
        case ::TypeHuman::Iron_Man:
        case ::TypeHuman::Doctor_Strange:
            ability = TypeHuman == ::TypeHuman::Super_Man  ? characterState::Fly
                      : TypeHuman == ::TypeHuman::Iron_Man ? characterState::FlyIronMan
                                                           : characterState::FlyDoctorStrange;
            if (first) moveThen(ability);
            else if (middle) Check_Decreate_Icon(&::EachTrapControll::False_Wind);
            else moveThen(characterState::Run);
            return;
        case ::TypeHuman::Spider_Man:
        case ::TypeHuman::Bat_Man:
        case ::TypeHuman::Back_Panther:
            ability = TypeHuman == ::TypeHuman::Spider_Man ? characterState::Climb
                      : TypeHuman == ::TypeHuman::Bat_Man  ? characterState::ClimbBatMan
                                                           : characterState::ClimbBlackPanther;
            // Climbers pay nothing here. A middle piece that is no trap is left to Climb, which
            // sees it as the current piece and moves the racer on.
            if (first || (middle && piece.isTrap)) ChageState(ability);
            else if (last) OnClimbEnd(piece);
            return;
        case ::TypeHuman::Frozen_Man:
            // Nothing to freeze on a piece already iced or at the far end; a lane of a single
            // piece, first and last at once, is still frozen.
            if (piece.isIce || (last && !first)) return;
            ChageState(characterState::FrozenMan);
            return;
        case ::TypeHuman::Hulk:
        case ::TypeHuman::Rock_Man:
        case ::TypeHuman::Thor: {
            const ::PieceWallControll* wall = piece.PieceWallControll.Get();
            // A wall already broken is walked through without a second blow.
            if (wall && wall->isBrooked) return;
            ChageState(TypeHuman == ::TypeHuman::Hulk       ? characterState::Punch
                       : TypeHuman == ::TypeHuman::Rock_Man ? characterState::PunchRockMan
                                                            : characterState::AttackThor);
            return;
        }
        case ::TypeHuman::Human: return;
    }
}

// For a racer that is on the lane and has the icons, but whose form does not pass.
void Racer::ReactFailing(::EachTrapControll& piece) {
    if (isDie) return;
    const bool last = piece.isLastTrap;
    const bool middle = !piece.isFirstTrap && !last;
    switch (piece.typeTrap) {
        case ::typeTrap::Water:
            // The last piece is the far bank, so the racer is put ashore and runs on. Before it,
            // an ice piece knocks out on the spot, while open water first takes the racer down to
            // Point_Die.
            if (last) {
                if (piece.Point_Move) MoveToMarker(*piece.Point_Move, kPieceMoveSeconds, Id(characterState::Run));
                else ChageState(characterState::Run);
            } else if (piece.isIce) {
                KnockOut();
            } else {
                Fall(piece);
            }
            return;
        case ::typeTrap::Abyss: KnockOut(); return;
        case ::typeTrap::Wall: Burn(); return;
        case ::typeTrap::HighWall:
            // The first piece and middle pieces that are no trap have no effect, so the racer can
            // run on to the next.
            if (last) {
                OnWallEndWithoutClimb(piece);
            } else if (middle && piece.isTrap) {
                KnockOut();
            }
            return;
    }
}

// For racers without OnBridge, such as those that entered with a failing form. A wall needs no
// reaction, since WhenEnterTrap has already burned them.
void Racer::ReactOffLane(::EachTrapControll& piece) {
    if (isDie) return;
    const bool first = piece.isFirstTrap;
    const bool last = piece.isLastTrap;
    switch (piece.typeTrap) {
        case ::typeTrap::HighWall:
            if (first) KnockOut();
            return;
        case ::typeTrap::Abyss:
            if (first && !piece.isIce) Fall(piece);
            return;
        case ::typeTrap::Water:
            // False only for a piece that is last and not first, so each open-water piece before
            // the far bank makes the racer fall.
            if ((first || !last) && !piece.isIce) Fall(piece);
            return;
        case ::typeTrap::Wall: return;
    }
}

void Racer::WhenExitEachTrap(engine::GameObject& exit) {
    const ::TrapControll* lane = TrapControll.Get();
    if (!lane || !FormPasses(*lane)) return;
    ChageState(characterState::Idle);
    // The exit's first child marks where the racer comes out; it stands idle for the 0.1 s of the
    // move and then runs.
    if (engine::Transform* point = exit.transform().GetChild(0))
        MoveToMarker(*point, kExitMoveSeconds, Id(characterState::Run));
    else ChageState(characterState::Run);
}

void Racer::ExitTrap(engine::GameObject& laneObject) {
    const bool beyond = transform().position().z > laneObject.transform().position().z;
    const LevelManager* level = gameController.Get();
    // With Lv_Max 5, a racer on stage 4 has one more to go and a racer on stage 5 has none.
    const bool more = level && level->Lv_Max >= lv + 1;
    const ::TrapControll* lane = laneObject.GetComponent<::TrapControll>();
    if (!lane) lane = TrapControll.Get();
    if (!isDie) {
        if (more && OnBridge && beyond) {
            // Leaving by the near side never gets here, as each outcome asks for beyond.
            StageAdvance();
        } else if (lane && lane->isIce) {
            // A failing form crosses ice without OnBridge, so TrueBridge, set on entering from the
            // near side, stands in for it.
            if (more && beyond && TrueBridge) StageAdvance();
            else if (beyond && TrueBridge) LastStageOutcome();
        } else if (OnBridge && beyond) {
            LastStageOutcome();
        }
    }
    // Cleared in every case, also for a racer that is knocked out or turned back.
    OnBridge = false;
}

void Racer::EnterNextStage() {
    // Sent before lv goes up, so the event names the stage just finished.
    if (const ::TrapControll* lane = TrapControll.Get())
        GameEvents::Emit("lane_passed", {{"racer", RacerName()}, {"stage", lv}, {"kind", ToString(lane->typeTrap)},
                                         {"paid", Has_Icon_In_Bridge - HasIcon}});
    TrueBridge = false;
    lv += 1;
    // Has to follow the increment, because CurrentSegment goes by lv. Without a segment the old
    // limit stays.
    if (const MapControll* segment = CurrentSegment()) Max_Icon_In_Player = segment->Max_Icon;
    isChoose_First_Icon = false;
    GameEvents::Emit("stage_reached", {{"racer", RacerName()}, {"stage", lv}});
}

void Racer::LeaveLastStage() {
    if (const ::TrapControll* lane = TrapControll.Get())
        GameEvents::Emit("lane_passed", {{"racer", RacerName()}, {"stage", lv}, {"kind", ToString(lane->typeTrap)},
                                         {"paid", Has_Icon_In_Bridge - HasIcon}});
    TrueBridge = false;
    const LevelManager* level = gameController.Get();
    // Only a racer that leaves while the result is still open is announced as the winner; later
    // ones just report the lane.
    if (level && level->Result == LevelResult::NotDecided) {
        GameEvents::Emit("race_decided", {{"winner", RacerName()}});
    }
}
