/*
 * Dresses the shop's preview models and switches between them so that the one for the chosen skin
 * is shown. InitSkin and the two-argument ChangeSkin both end in ChangeSkin(int), which alone sets
 * the skin field and the models' active state.
 */
#include "hero/SkinCharacterController.h"

#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "game/GameManager.h"
#include "hero/FormTextures.h"

void SkinCharacterController::Start() { FormTextures::Dress(Hero); }

void SkinCharacterController::InitSkin() {
    GameManager* game = GameManager::Instance();
    ::PlayerDataManager* data = game ? game->PlayerDataManager() : nullptr;
    // Without a game or player data the id falls back to 0, and nothing is stored.
    int id = data ? data->GetIdEquipSkin(TypeEquipment::SKIN) : 0;
    if (id == -1) {
        if (data) data->SetIdEquipSkin(TypeEquipment::SKIN, 0);
        id = 0;
    }
    ChangeSkin(id);
}

void SkinCharacterController::ChangeSkin(TypeEquipment typeEquipment, int id) {
    if (typeEquipment == TypeEquipment::SKIN) ChangeSkin(id);
}

void SkinCharacterController::ChangeSkin(int id) {
    // Rejected before anything changes, so the previous model and skin stay in place.
    if (id < 0 || id >= static_cast<int>(Hero.size())) {
        engine::Log::Warning("SkinCharacterController: no preview model for skin " + std::to_string(id));
        return;
    }
    skin = static_cast<::Skin>(id);
    for (std::size_t i = 0; i < Hero.size(); ++i)
        if (engine::GameObject* model = Hero[i].Get()) model->SetActive(static_cast<int>(i) == id);
}
