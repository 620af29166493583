#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Tints its object's renderer once, through the renderer's property block so the shared
// material stays untouched: a random hue, or a fixed colour.
class MaterialModifier : public engine::Component {
public:
    bool isRandom = true;
    // Far outside 0 … 1 on purpose: these are the numbers the colour was always made from;
    // only its saturation and value matter when isRandom.
    engine::Color mainColor = engine::HSVToRGB(0.0f, 25.0f, 87.0f);

private:
    // Awake: colours the renderer on this object.
    void Awake() override;
};
