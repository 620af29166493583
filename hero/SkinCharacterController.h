#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/Skin.h"
#include "framework/TypeEquipment.h"

namespace engine {
class Animator;
}

// The character shop's preview model: one model per skin, exactly one shown. Hats, pets and
// skills have no look on it.
class SkinCharacterController : public engine::Component {
public:
    // --- Settings (the shop's preview) ---
    // Entry k: the model of Skin value k.
    std::vector<engine::Handle<engine::GameObject>> Hero;
    engine::Handle<engine::Animator> animatorShop;
    // Not read by any behaviour.
    int idHat = -1;

    ::Skin Skin() const { return skin; }

    void Init() { InitSkin(); }
    // Shows the equipped skin; with none equipped, 0 is stored as equipped and shown.
    void InitSkin();
    // SKIN shows skin `id`; PET, HAT and SKILL change nothing on the preview.
    void ChangeSkin(TypeEquipment typeEquipment, int id);
    // Shows only entry `id` of Hero.
    void ChangeSkin(int id);

protected:
    // The models wear their forms' body textures, as the racers do.
    void Start() override;

private:
    ::Skin skin = ::Skin::Human;
};
