#pragma once
#include <memory>
#include <string_view>

#include "engine/routine/Routine.h"
#include "hero/CharacterFSM.h"
#include "hero/Racer.h"

namespace engine {
class GameObject;
class VirtualJoystick;
}  // namespace engine

class BotControll;

// The player's hero: the racer steered with the "Joystick" stick. The rules it shares with
// the bots are Racer's; this class adds the start-up, free steering, the pick-ups, hazards,
// bumps, knock-out and respawn as the hero meets them, and the jump into the finale.
class CharacterControll : public Racer {
public:
    CharacterControll();
    // A copy (a hero made from its template) gets a machine of its own.
    CharacterControll(const CharacterControll& other);
    ~CharacterControll() override;

    // --- Settings (the hero's template) ---
    // Steer by moving the physics body instead of the transform; with it, by velocity.
    bool isUseRiToMove = false;
    bool isUseVeloc = false;
    // Turning rate factor.
    float smooth = 10.0f;

    // --- Run-time state ---
    // Steering speed (units per second): the tuning's Speed, changed by speed pick-ups.
    float speed = 0.0f;
    std::unique_ptr<::CharacterFSM> CharacterFSM;
    // Not used by any behaviour.
    float speed_Save = 0.0f;
    // The duel's finishing phase; the hero being hit; the last punch drawn (finale).
    bool isBonusTime = false;
    bool isHited = false;
    int idPunch = 0;
    // Mirror of the machine's state, refreshed every frame.
    ::characterState characterState = ::characterState::Idle;
    // The hero has entered the finale.
    bool isBoxing = false;

    // Skin, idle pose, the level, effects off, the pet.
    void Init();
    // The equipped skin decides the form and the base form (nothing equipped: Human).
    void InitSkin();
    // The equipped pet follows the hero (the shop calls it again when it closes).
    void InitPet();
    // A random idle pose ("Idle" 0 … 2, "isIdle").
    void SetIdle();
    // Race start: steering on, the counter shows, the hero turns down the track over 0.1 s.
    void Ingame();
    // Free steering with the "Joystick" stick.
    void Move();
    // Lost to a bot: a random losing pose, Idle, the stick off.
    void RandomLose();

    // A solid contact with a bot.
    void CheckVacham(BotControll& botControll);
    void VaChamManh() override;
    void Die() override;

    // The jump into the finale after the last lane.
    void MoveToBoxing();
    void Set_When_Move_Boxing();
    void ChangeBoxing();
    // The duel. A tap punches while the boss fights back; once its health is gone the next
    // tap stops the force bar and throws the finishing punch.
    void Tap();
    void NormalPunch();
    void ComboPunch();
    // A boss fist reached the hero (left: "BossLeftHand", right: "BossRightHand").
    void HitedLeftHand();
    void HitedRightHand();
    // The 0.4 s in which the hero counts as being hit, and every punch parameter off.
    void SetWhenisHited();
    // The boss's health is gone: the finishing call, the force bar, the tap button again.
    void SetWhenComboBoxing();
    // The finishing punch landed: the boss flies, and 3 s later the level is won.
    void WinBoxing();

    // How the hero differs from the bots.
    void ChageState(::characterState state) override;
    std::string_view RacerName() const override { return "hero"; }
    SoundManager* Sound() const override;
    float LaneSteer() const override;
    float SteerSpeed() const override { return speed; }
    bool BlocksLaneFromFarSide() const override { return true; }
    bool InFinale() const override { return isBoxing; }
    void StageAdvance() override;
    void LastStageOutcome() override;
    void ScaleSpeed(float factor) override { speed *= factor; }
    void RestoreSpeed() override;
    void Tripped(bool wind) override;
    void GotUp(bool wind) override;
    void StoodBump() override;
    void SteadyAfterBump() override;

private:
    // Start: faces the camera, the first segment's limit, Idle, base speed, stage 1, Init.
    void Start() override;
    // Per frame: the machine, free steering, the state mirror, the counter.
    void Update() override;
    // Per physics step: the machine.
    void FixedUpdate() override;

    void TurnToward(float yaw);
    engine::VirtualJoystick& Joystick() const;

    engine::Routine DelayRevive(float a) override;
    engine::Routine FinaleLoss();
    engine::Routine PunchFor(int parameter);
    engine::Routine HitedFor();
    engine::Routine TakeHit(int hitParameter);
    engine::Routine FinishingSetUp();
    engine::Routine WinAfter();
    void Hited(int hitParameter);

    mutable engine::VirtualJoystick* joystick_ = nullptr;
};
