/*
 * Picks a colour once, on waking, and writes it to the renderer's property block; without a
 * renderer it does nothing.
 */
#include "framework/MaterialModifier.h"

#include "engine/core/Random.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace {
// The main-colour key the hero's appearance uses as well ("_Color").
constexpr int kMainColorId = engine::Shader::PropertyToID("_Color");
}  // namespace

void MaterialModifier::Awake() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    engine::Color color = mainColor;
    if (isRandom) {
        float h, s, v;
        engine::RGBToHSV(mainColor, h, s, v);
        // The random value replaces only the hue; saturation and value still come from mainColor.
        color = engine::HSVToRGB(engine::Random::Value(), s, v);
    }
    engine::MaterialPropertyBlock block;
    // Starts from the renderer's current block so that properties already in it are written back
    // with the colour.
    renderer->GetPropertyBlock(block);
    block.SetColor(kMainColorId, color);
    renderer->SetPropertyBlock(block);
}
