#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "framework/typeTrap.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

class PieceWallControll;

// One obstacle piece of a lane. Its object carries the piece's detection volume (tag
// "TrapDetect") that the racers react to.
// Settings only for now: the start-up, the label and the defeat operations the racers call
// join with the obstacle behaviour.
class EachTrapControll : public engine::Component {
public:
    // Defeat operations, called by the racers' actions: each leaves the piece passable
    // (isTrap false) and free (Icon_Pass_Trap 0).
    void False_Water();
    void False_Wind();
    void False_High_Wall();
    // Punched through: the wall also counts as broken.
    void False_Wall();
    // Frozen: the piece counts as frozen.
    void False_Ice();

    // --- Settings (level content) ---
    ::typeTrap typeTrap = ::typeTrap::Water;
    // Entry and exit piece of the lane; middle pieces have both false.
    bool isFirstTrap = false;
    bool isLastTrap = false;
    // The piece still blocks.
    bool isTrap = true;
    // Icons a racer must hold to cross, and spends when it does.
    int Icon_Pass_Trap = 0;
    bool isIce = false;

    // Visual parts; any may be absent.
    engine::Handle<engine::GameObject> Ice;
    engine::Handle<engine::GameObject> HighWall;
    engine::Handle<engine::GameObject> Fan;
    engine::Handle<engine::GameObject> Water;
    engine::Handle<engine::ParticleSystem> FxWater;
    engine::Handle<engine::ParticleSystem> FxWind;
    engine::Handle<engine::ParticleSystem> FxHighWall;
    // The looping fan of an abyss piece.
    engine::Handle<engine::Animator> WindAnimation;
    // The cost label and the object that shows its text.
    engine::Handle<engine::GameObject> Ui_Tru;
    engine::Handle<engine::GameObject> Text_Tru;

    // Where racers are moved when they cross, or fail at, the piece.
    engine::Handle<engine::Transform> Point_Move;
    engine::Handle<engine::Transform> Point_Die;
    // The breakable-wall state of a wall piece.
    engine::Handle<::PieceWallControll> PieceWallControll;
    std::vector<engine::Handle<engine::Rigidbody>> List_Gach;
    engine::Handle<engine::Transform> Position_Detect;

    // --- Run-time state ---
    // The piece's own volume, fetched when the piece starts.
    engine::Handle<engine::Collider> Collider;
};
