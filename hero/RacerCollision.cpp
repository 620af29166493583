/*
 * Turns a racer's trigger contacts into calls on the racer, chosen by the other object's tag.
 * Entering starts lanes, pick-ups and falls, staying reports a lane piece, and leaving ends what
 * entering began. The racer's isDetect flag links the last two: it is raised when a piece is
 * reported, so the same overlap is not reported every step, and lowered on leaving.
 */
#include "hero/RacerCollision.h"

#include "data/catalogues/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "hero/Racer.h"
#include "obstacles/EachTrapControll.h"
#include "obstacles/TrapControll.h"

namespace {
bool IsFallHazard(const engine::GameObject& other) {
    return other.CompareTag("Banana") || other.CompareTag("Pond") || other.CompareTag("Wind");
}
}  // namespace

void RacerCollision::TriggerEnter(Racer& racer, engine::GameObject& other) {
    racer.CompareTag_Icon(other.tag(), other);
    if (other.CompareTag("EnterTrap"))
        if (auto* lane = other.GetComponent<TrapControll>()) racer.WhenEnterTrap(*lane);
    if (other.CompareTag("ExitTrap")) racer.WhenExitEachTrap(other);
    const bool speedUp = other.CompareTag("SpeedUp");
    const bool speedDown = other.CompareTag("SpeedDown");
    const bool sword = other.CompareTag("Sword");
    if (speedUp || speedDown || sword) {
        engine::StartRoutine(*this, Delay_Trap_Resqawn(&other, racer.DataGame ? racer.DataGame->Time_delay_Respawn_Bonus : 0.0f));
        if (speedUp) racer.SpeedUp();
        else if (speedDown) racer.SpeedDown();
        else racer.Sword();
    }
    if (IsFallHazard(other)) racer.EnterFallHazard(other.tag());
}

void RacerCollision::TriggerStay(Racer& racer, engine::GameObject& other) {
    if (!other.CompareTag("TrapDetect") || racer.isDetect) return;
    // The flag goes up only when the component is found; otherwise the next contact looks again.
    if (auto* piece = other.GetComponent<EachTrapControll>()) {
        racer.isDetect = true;
        racer.WhenDetectTrap(*piece);
    }
}

void RacerCollision::TriggerExit(Racer& racer, engine::GameObject& other) {
    if (other.CompareTag("EnterTrap")) racer.ExitTrap(other);
    // Leaving one piece while touching another lets the next stay report that other one.
    if (other.CompareTag("TrapDetect")) racer.isDetect = false;
    if (IsFallHazard(other)) racer.LeaveFallHazard();
}

engine::Routine RacerCollision::Delay_Trap_Resqawn(engine::Handle<engine::GameObject> object, float a) {
    if (engine::GameObject* item = object.Get()) item->SetActive(false);
    co_await engine::Wait(a);
    // Looked up afresh, since the item may be destroyed during the wait.
    if (engine::GameObject* item = object.Get()) item->SetActive(true);
}
