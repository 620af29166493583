/*
 * Reads the force bar once and derives two things from it: how many sections at the end of the
 * list turn solid, and the gold bonus, which goes to the UI and out as an event. BonusFor and
 * SolidFor use the same band limits, so change them together.
 */
#include "obstacles/WallEndGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "framework/GameEvents.h"
#include "game/GameManager.h"
#include "obstacles/ForceBar.h"
#include "obstacles/PieceWall.h"
#include "ui/UiController.h"

int WallEndGame::BonusFor(float force) {
    if (force >= 0.8f) return 600;
    if (force >= 0.4f) return 400;
    return 200;
}

int WallEndGame::SolidFor(float force) {
    if (force >= 0.8f) return 1;
    if (force >= 0.4f) return 3;
    return 5;
}

void WallEndGame::Block() {
    GameManager* game = GameManager::Instance();
    ::UiController* ui = game ? game->UiController() : nullptr;
    const ::ForceBar* bar = ui ? ui->ForceBar.Get() : nullptr;
    // With no UI or bar the force is 0, the lowest band.
    const float force = bar ? bar->GetForce() : 0.0f;
    const int n = static_cast<int>(List_WallEndGame.size());
    if (n < kMinSections) engine::Log::Error("WallEndGame: fewer than five sections; only those there are blocked");
    const int solid = SolidFor(force);
    // With seven sections and a force of 0.5, indexes 6, 5 and 4 turn solid. The check against 0
    // ends the loop early on a short list.
    for (int i = n - 1; i >= 0 && i >= n - solid; --i)
        if (PieceWall* section = List_WallEndGame[static_cast<std::size_t>(i)].Get())
            if (auto* volume = section->GetComponent<engine::Collider>()) volume->SetTrigger(false);
    const int bonus = BonusFor(force);
    if (ui) ui->Set_Coin_Bonus(bonus);
    GameEvents::Emit("bonus", {{"gold", bonus}});
}
