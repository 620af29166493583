#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

// How the shop shows a sprite by name while pictures are not drawn from the sprite sheet: the
// sprite's main colour (the ones the sprite list gives for the shop's own sprites, a steady
// colour made from the name for the rest), so states and items stay told apart.
class ShopSprites {
public:
    static engine::Color ColourOf(std::string_view sprite);
    static void Apply(engine::Image& image, std::string_view sprite) { image.color = ColourOf(sprite); }
    // The words of an item's sprite name after its kind ("skin_aqua_man" → "AQUA MAN").
    static std::string Caption(std::string_view sprite);
};
