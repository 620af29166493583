/*
 * Shows the badge of a racer's form and, every frame, cancels the rotation and scale the counter
 * inherits from its parents.
 */
#include "hero/Ui_LootControll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

void Ui_LootControll::SetIcon(int id) {
    Set_False_Icon();
    // Ids count from 1, so id 3 shows entry 2. Any id outside the list leaves all badges hidden,
    // since they were cleared first.
    if (id < 1 || id > static_cast<int>(List_Icon.size())) return;
    if (engine::GameObject* badge = List_Icon[static_cast<std::size_t>(id - 1)].Get()) badge->SetActive(true);
}

void Ui_LootControll::Set_False_Icon() {
    for (const auto& badge : List_Icon)
        if (engine::GameObject* shown = badge.Get(); shown && shown->activeSelf()) shown->SetActive(false);
}

void Ui_LootControll::Update() {
    engine::Transform& self = transform();
    const engine::Quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    if (self.rotation() != identity) self.SetRotation(identity);
    if (engine::TextMesh* text = textMesh.Get()) text->SetText("X", HasIcon);
    // With its own scale at 1, lossyScale gives the parents' scale alone. A parent scale of 2 then
    // yields 0.5 here, and 2 × 0.5 = 1.
    self.SetLocalScale(engine::Vec3(1.0f));
    // A racer popping up from scale 0 would give an infinite counter; it keeps scale 1 then.
    const engine::Vec3 world = self.lossyScale();
    auto inverse = [](float s) { return s != 0.0f ? 1.0f / s : 1.0f; };
    self.SetLocalScale(engine::Vec3(inverse(world.x), inverse(world.y), inverse(world.z)));
}
