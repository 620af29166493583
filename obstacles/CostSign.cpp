/*
 * Colours a cost sign to match its lane kind. Paint finds the sign's two named children, takes one
 * colour for each from the switch tables, and hands both to Tint, which writes the colour to the
 * child's renderer through a property block.
 */
#include "obstacles/CostSign.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

namespace {

engine::Color Rgb(unsigned rgb) {
    // Each byte is shifted down, masked and divided by 255: 0x1E6FD9 splits into 30, 111 and 217,
    // giving about 0.12, 0.44 and 0.85; alpha is fixed at 1.
    return engine::Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
}

void Tint(engine::Transform* part, const engine::Color& colour) {
    engine::MeshRenderer* renderer = part ? part->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    engine::MaterialPropertyBlock block;
    // The block is filled from the renderer first, so writing it back keeps the other values it
    // held.
    renderer->GetPropertyBlock(block);
    block.SetColor(engine::Material::kColorId, colour);
    renderer->SetPropertyBlock(block);
}

}  // namespace

engine::Color CostSign::PlateColour(typeTrap kind) {
    switch (kind) {
        case typeTrap::Water: return Rgb(0x1E6FD9);
        case typeTrap::Abyss: return Rgb(0x2A1747);
        case typeTrap::Wall: return Rgb(0xC63D17);
        case typeTrap::HighWall: return Rgb(0x5F6B74);
    }
    return Rgb(0x37474F);
}

engine::Color CostSign::RimColour(typeTrap kind) {
    switch (kind) {
        case typeTrap::Water: return Rgb(0xBBDEFB);
        case typeTrap::Abyss: return Rgb(0xB388FF);
        case typeTrap::Wall: return Rgb(0xFFCCBC);
        case typeTrap::HighWall: return Rgb(0xECEFF1);
    }
    return Rgb(0xECEFF1);
}

void CostSign::Paint(engine::GameObject& sign, typeTrap kind) {
    Tint(sign.transform().Find("Plate"), PlateColour(kind));
    Tint(sign.transform().Find("Rim"), RimColour(kind));
}
