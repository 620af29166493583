#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class EachTrapControll;
class PieceWallControll;

// The brick group of a breakable wall (a wall piece, or one section of the end wall). Its
// object carries the trigger volume that fists, the boss and thrown bodies hit.
// What enters that volume may release the bricks so they crumble; only a racer's punch sequence
// (False_Wall) or the boss (SetWhenendgame) marks the wall broken.
class PieceWall : public engine::Component {
public:
    // A body entered the volume; checked by its tag, each test only while the wall is unbroken:
    // the hero's fist ("RightHand", with the punch-wall sound), a bot's fist ("BotRightHand") or
    // a limp racer's limb ("Ragdoll") release the bricks; the boss ("Boss", with the wall-break
    // sound) breaks the wall (SetWhenendgame).
    void OnTriggerEnter(engine::GameObject& other) override;
    // Every brick becomes dynamic, so physics lets the wall crumble.
    void SetRigidPieceWall();
    // Releases the bricks and marks the wall broken.
    void SetWhenendgame();

    // --- Settings (level content) ---
    // The bricks, held still until the wall breaks.
    std::vector<engine::Handle<engine::Rigidbody>> listPieceWall;
    engine::Handle<::PieceWallControll> PieceWallControll;
    // The piece the wall belongs to; none for an end-wall section.
    engine::Handle<EachTrapControll> eachTrapControll;

    // --- Run-time state ---
    // The wall's own volume, fetched when it starts.
    engine::Handle<engine::Collider> collider;

    // Debris does not stay in sight: a released brick that has come to rest (slower than this,
    // for this long) waits, fades out and is no longer drawn.
    static constexpr float kRestSpeed = 0.15f;   // m/s, turning included
    static constexpr float kRestSeconds = 0.5f;
    static constexpr float kStaySeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.6f;

private:
    // Start: fetches the wall's own collider.
    void Start() override;
    bool Unbroken() const;
    // Watches the released bricks until each has settled, faded and gone.
    engine::Routine ClearDebris();
    void SetBrickAlpha(engine::Rigidbody& brick, float alpha);

    bool clearing_ = false;
    // Per brick: how long it has been at rest, then how far into its fade (-1: gone).
    std::vector<float> rest_;
    engine::MaterialPropertyBlock block_;
};
