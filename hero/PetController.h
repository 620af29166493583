#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
}

// A racer's pet: a top-level object of the level scene that eases toward a spot on a half
// circle behind its owner, turns toward it and runs while it is not there. Once the owner
// object is gone it stands still; it goes with the level, or when its racer makes a new one.
class PetController : public engine::Component {
public:
    // --- Settings (the pet's template) ---
    engine::Handle<engine::Animator> animator;
    // Follow rate (per second of the interpolation factor).
    float speedPet = 1.0f;
    float radiusBehindOwner = 3.0f;
    // Seconds the spot is kept (counted down by each query) before a new one is drawn.
    float offsetTimeDelay = 2.0f;

    // --- Run-time state ---
    engine::Handle<engine::GameObject> owner;
    engine::Handle<engine::Transform> transPlayer;
    // The pet id (TypePet value).
    int id = -1;
    engine::Vec3 offsetLastPosition{0.0f};
    float offsetTimeCounter = 0.0f;
    // The last follow goal.
    engine::Vec3 target{0.0f};

    int Id() const { return id; }
    float Speed() const { return speed; }

    // Starts following `player`: placed on its spot behind it, with a greeting action.
    void Init(engine::GameObject& player);
    // The spot relative to the owner; counts the countdown down by the frame time, and draws a
    // new spot (−90 … 89 degrees off the owner's back) when it has run out.
    engine::Vec3 GetOffsetPositionTowardOwner();
    // Turns toward `directionFacing` by at most 10 degrees; the zero vector turns nothing.
    void RotateFacing(const engine::Vec3& directionFacing);

private:
    // Per frame: the follow step, while the owner exists.
    void Update() override;

    // Not used by the movement.
    float speed = 8.0f;
};
