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
// "TrapDetect") that the racers react to. The piece is passive: racers read its settings and,
// once they overcome it, call one defeat operation, which clears its cost and label and makes
// the visual change that suits how it was overcome. Every visual part is optional.
class EachTrapControll : public engine::Component {
public:
    // Start-up (from Start, once the collider is fetched): the effects that suit the kind are
    // shown and playing, the others hidden; the label shows the cost.
    void Init();
    // The label reads "-" and the cost ("-3"; "-0" for a free piece).
    void Init_Ui_Tru();

    // Defeat operations, called by the racers' actions. Each ends with the piece passable
    // (isTrap false), free (Icon_Pass_Trap 0) and its label hidden; repeating one repeats its
    // visual change.
    // Nothing but the common end.
    void PassTrap();
    // Swum across: the water and its effect hide.
    void False_Water();
    // Flown across: the wind effect hides and the fan stops turning.
    void False_Wind();
    // Climbed: the high wall shrinks to nothing over 1 s, then hides; its dust effect plays.
    void False_High_Wall();
    // Punched through: the wall also counts as broken.
    void False_Wall();
    // Frozen: the water becomes ice and the piece counts as frozen.
    void False_Ice();

    void False_Ui_Tru();
    // For the piece's animations (no step of the race calls them): the piece's volume turns
    // solid; the piece, or its parent, deactivates; the high-wall effect shows and plays.
    void SetTrigger();
    void SetActiveFalse();
    void BotSetActiveFalse();
    void Fx_High_Wall();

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

private:
    // Start: fetches the collider, then Init.
    void Start() override;
    // The end every defeat operation shares.
    void Defeated();
};
