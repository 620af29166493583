/*
 * Reacts to tagged bodies entering the wall's volume by releasing its bricks to physics. The
 * broken flag sits in a separate PieceWallControll, and here only the boss's entry sets it. Fists
 * and ragdoll limbs leave the wall counted as unbroken.
 */
#include "obstacles/PieceWall.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "obstacles/PieceWallControll.h"

void PieceWall::Start() { collider = GetComponent<engine::Collider>(); }

bool PieceWall::Unbroken() const {
    // A wall without its shared state has never been marked broken.
    const ::PieceWallControll* state = PieceWallControll.Get();
    return !state || !state->isBrooked;
}

void PieceWall::OnTriggerEnter(engine::GameObject& other) {
    if (other.CompareTag("RightHand") && Unbroken()) {
        // This branch does not mark the wall, so another fist entry plays the sound and releases
        // the bricks again.
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayPunchWall();
        SetRigidPieceWall();
    }
    if (other.CompareTag("BotRightHand") && Unbroken()) SetRigidPieceWall();
    if (other.CompareTag("Boss") && Unbroken()) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayWallBreak();
        SetWhenendgame();
    }
    if (other.CompareTag("Ragdoll") && Unbroken()) SetRigidPieceWall();
}

void PieceWall::SetRigidPieceWall() {
    for (const auto& brick : listPieceWall)
        if (engine::Rigidbody* body = brick.Get()) body->SetKinematic(false);
}

void PieceWall::SetWhenendgame() {
    SetRigidPieceWall();
    // From here on Unbroken is false for each PieceWall that points to this state, so later
    // entries do nothing.
    if (::PieceWallControll* state = PieceWallControll.Get()) state->isBrooked = true;
}
