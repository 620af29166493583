/*
 * Passes a bot's physics contacts on to the bot its handle names, and ignores them once that
 * handle is empty. Trigger contacts go to the handlers shared by racers, while solid contacts are
 * sorted by tag into bumps with another bot or with the hero.
 */
#include "bots/BotCollision.h"

#include "bots/BotControll.h"
#include "engine/core/GameObject.h"
#include "hero/CharacterControll.h"

void BotCollision::OnTriggerEnter(engine::GameObject& other) {
    if (::BotControll* bot = BotControll.Get()) TriggerEnter(*bot, other);
}

void BotCollision::OnTriggerStay(engine::GameObject& other) {
    if (::BotControll* bot = BotControll.Get()) TriggerStay(*bot, other);
}

void BotCollision::OnTriggerExit(engine::GameObject& other) {
    if (::BotControll* bot = BotControll.Get()) TriggerExit(*bot, other);
}

void BotCollision::OnCollisionEnter(engine::GameObject& other) {
    ::BotControll* bot = BotControll.Get();
    if (!bot) return;
    // Limbs carry their racer's tag; the racer is found up the hierarchy.
    if (other.CompareTag("Bot")) {
        // Limbs of the same bot can touch each other, so a bot found to be itself is skipped.
        if (::BotControll* another = other.GetComponentInParent<::BotControll>(); another && another != bot)
            bot->CheckVachamBot(*another);
    } else if (other.CompareTag("Player")) {
        if (CharacterControll* hero = other.GetComponentInParent<CharacterControll>()) bot->CheckVacham(*hero);
    }
}
