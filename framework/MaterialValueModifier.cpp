/*
 * Moves a material's float by a fixed step per frame and turns round at the bounds, starting from
 * the value the material holds.
 */
#include "framework/MaterialValueModifier.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

void MaterialValueModifier::Start() {
    renderer_ = GetComponent<engine::Renderer>();
    propertyId_ = engine::Shader::PropertyToID(propertyName);
    if (engine::Renderer* renderer = renderer_.Get())
        if (engine::Material* material = renderer->materialAt(targetMaterialSlot))
            value = material->GetFloat(propertyId_);
}

void MaterialValueModifier::Update() {
    engine::Renderer* renderer = renderer_.Get();
    engine::Material* material = renderer ? renderer->materialAt(targetMaterialSlot) : nullptr;
    if (!material) return;
    value += speed;
    // Clamps before turning: with valueMax 1 and speed 0.1, 0.95 steps to 1.05, is set to 1, and
    // the next frame gives 0.9.
    if (value > valueMax) {
        value = valueMax;
        speed = -speed;
    } else if (value < valueMin) {
        value = valueMin;
        speed = -speed;
    }
    material->SetFloat(propertyId_, value);
}
