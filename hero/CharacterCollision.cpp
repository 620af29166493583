#include "hero/CharacterCollision.h"

#include "bots/BotControll.h"
#include "data/catalogues/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "obstacles/BossControll.h"
#include "obstacles/EachTrapControll.h"
#include "obstacles/TrapControll.h"

namespace {
bool IsFallHazard(const engine::GameObject& other) {
    return other.CompareTag("Banana") || other.CompareTag("Pond") || other.CompareTag("Wind");
}
}  // namespace

void CharacterCollision::Start() {
    const GameManager* game = GameManager::Instance();
    const LevelManager* level = game ? game->CurrentLevelManager() : nullptr;
    if (level) Boss = level->Boss;
}

void CharacterCollision::OnTriggerEnter(engine::GameObject& other) {
    ::CharacterControll* hero = CharacterControll.Get();
    if (!hero) return;
    hero->CompareTag_Icon(other.tag(), other);
    const bool bossLeft = other.CompareTag("BossLeftHand");
    if (bossLeft || other.CompareTag("BossRightHand")) {
        const BossControll* boss = Boss.Get();
        if (!hero->isHited && boss && !boss->isHited) {
            if (bossLeft) hero->HitedLeftHand();
            else hero->HitedRightHand();
        }
    }
    if (other.CompareTag("EnterTrap"))
        if (auto* lane = other.GetComponent<TrapControll>()) hero->WhenEnterTrap(*lane);
    if (other.CompareTag("ExitTrap")) hero->WhenExitEachTrap(other);
    const bool speedUp = other.CompareTag("SpeedUp");
    const bool speedDown = other.CompareTag("SpeedDown");
    const bool sword = other.CompareTag("Sword");
    if (speedUp || speedDown || sword) {
        engine::StartRoutine(*this, Delay_Trap_Resqawn(&other, hero->DataGame ? hero->DataGame->Time_delay_Respawn_Bonus : 0.0f));
        if (speedUp) hero->SpeedUp();
        else if (speedDown) hero->SpeedDown();
        else hero->Sword();
    }
    if (IsFallHazard(other)) hero->EnterFallHazard(other.tag());
}

void CharacterCollision::OnTriggerStay(engine::GameObject& other) {
    ::CharacterControll* hero = CharacterControll.Get();
    if (!hero || !other.CompareTag("TrapDetect") || hero->isDetect) return;
    if (auto* piece = other.GetComponent<EachTrapControll>()) {
        hero->isDetect = true;
        hero->WhenDetectTrap(*piece);
    }
}

void CharacterCollision::OnTriggerExit(engine::GameObject& other) {
    ::CharacterControll* hero = CharacterControll.Get();
    if (!hero) return;
    if (other.CompareTag("EnterTrap")) hero->ExitTrap(other);
    if (other.CompareTag("TrapDetect")) hero->isDetect = false;
    if (IsFallHazard(other)) hero->LeaveFallHazard();
}

void CharacterCollision::OnCollisionEnter(engine::GameObject& other) {
    ::CharacterControll* hero = CharacterControll.Get();
    if (!hero || !other.CompareTag("Bot")) return;
    // A bot's limbs carry the tag too; the bot is found up the hierarchy.
    if (BotControll* bot = other.GetComponentInParent<BotControll>()) hero->CheckVacham(*bot);
}

void CharacterCollision::OnCollisionExit(engine::GameObject& other) {
    if (other.CompareTag("EnterTrap") || other.CompareTag("ExitTrap") || other.CompareTag("TrapDetect"))
        if (auto* volume = other.GetComponent<engine::Collider>()) volume->SetTrigger(true);
}

engine::Routine CharacterCollision::Delay_Trap_Resqawn(engine::Handle<engine::GameObject> object, float a) {
    if (engine::GameObject* item = object.Get()) item->SetActive(false);
    co_await engine::Wait(a);
    if (engine::GameObject* item = object.Get()) item->SetActive(true);
}
