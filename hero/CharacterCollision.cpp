/*
 * Passes the physics contacts of the hero's body on to the hero. Trigger contacts go first through
 * the handling inherited from RacerCollision; entering one then adds the key and boss-fist cases.
 * Start takes the boss from the current level, and the fist case reads it later through a handle.
 * Apart from the exit of a solid contact, the handlers do nothing when the hero's handle is empty.
 */
#include "hero/CharacterCollision.h"

#include "bots/BotControll.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "obstacles/BossControll.h"
#include "obstacles/TrackKey.h"

void CharacterCollision::Start() {
    const GameManager* game = GameManager::Instance();
    const LevelManager* level = game ? game->CurrentLevelManager() : nullptr;
    if (level) Boss = level->Boss;
}

void CharacterCollision::OnTriggerEnter(engine::GameObject& other) {
    ::CharacterControll* hero = CharacterControll.Get();
    if (!hero) return;
    TriggerEnter(*hero, other);
    // Keys are the player's: only the hero takes them.
    if (other.CompareTag("Key"))
        if (TrackKey* key = other.GetComponent<TrackKey>()) key->TakenBy(*hero);
    const bool bossLeft = other.CompareTag("BossLeftHand");
    if (bossLeft || other.CompareTag("BossRightHand")) {
        const BossControll* boss = Boss.Get();
        // A hit sets the hero's isHited for 0.4 s, so a second fist arriving in that time does
        // nothing; nor does a fist that touches while the boss's own isHited is set.
        if (!hero->isHited && boss && !boss->isHited) {
            if (bossLeft) hero->HitedLeftHand();
            else hero->HitedRightHand();
        }
    }
}

void CharacterCollision::OnTriggerStay(engine::GameObject& other) {
    if (::CharacterControll* hero = CharacterControll.Get()) TriggerStay(*hero, other);
}

void CharacterCollision::OnTriggerExit(engine::GameObject& other) {
    if (::CharacterControll* hero = CharacterControll.Get()) TriggerExit(*hero, other);
}

void CharacterCollision::OnCollisionEnter(engine::GameObject& other) {
    ::CharacterControll* hero = CharacterControll.Get();
    if (!hero || !other.CompareTag("Bot")) return;
    // A bot's limbs carry the tag too; the bot is found up the hierarchy.
    if (BotControll* bot = other.GetComponentInParent<BotControll>()) hero->CheckVacham(*bot);
}

// A lane volume that was solid turns back into a trigger once the hero stops touching it, so it no
// longer blocks the way.
void CharacterCollision::OnCollisionExit(engine::GameObject& other) {
    if (other.CompareTag("EnterTrap") || other.CompareTag("ExitTrap") || other.CompareTag("TrapDetect"))
        if (auto* volume = other.GetComponent<engine::Collider>()) volume->SetTrigger(true);
}
