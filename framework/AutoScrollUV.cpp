/*
 * Adds speed times frame time to a texture offset and writes it to the material in the chosen
 * slot.
 */
#include "framework/AutoScrollUV.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

void AutoScrollUV::Start() {
    renderer_ = GetComponent<engine::Renderer>();
    propertyId_ = engine::Shader::PropertyToID(propertyName);
    if (engine::Renderer* renderer = renderer_.Get())
        if (engine::Material* material = renderer->materialAt(targetMaterialSlot))
            offset = material->GetTextureOffset(propertyId_);
}

void AutoScrollUV::Update() {
    engine::Renderer* renderer = renderer_.Get();
    // Looked up again each frame, so a material swapped into the slot continues from the running
    // offset; while there is none, the offset stands still.
    engine::Material* material = renderer ? renderer->materialAt(targetMaterialSlot) : nullptr;
    if (!material) return;
    offset += scrollSpeed * engine::Time::deltaTime;
    material->SetTextureOffset(propertyId_, offset);
}
