#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/Skin.h"

// Per-form looks: a colour and a body texture for every Skin, and the outline materials.
// Textures and materials are names the renderer resolves.
struct DataTextureSkin {
    std::map<Skin, engine::Color> dictColorSkin;
    std::map<Skin, std::string> dictTextureSkin;
    std::vector<std::string> bodyOutlineMaterials;
    std::vector<std::string> hatOutlineMaterials;
};
