#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "framework/TypeEquipment.h"

class DataTexture;

// How the screens show a picture the catalogues name: the sprite of that name, untinted; where
// the content has no such sprite (the shop's tab and dot states, a run without pictures) a plain
// colour instead (the sprite list's colour for the cell backgrounds, a steady colour made from
// the name for the rest), so states and items stay told apart.
class UiSprites {
public:
    static void Apply(engine::Image& image, std::string_view sprite);
    // The name of the sprite an image shows; empty for a plain colour.
    static std::string_view NameOf(const engine::Image& image);
    static engine::Color ColourOf(std::string_view sprite);
    // The words of an item's sprite name after its kind ("skin_aqua_man" → "AQUA MAN").
    static std::string Caption(std::string_view sprite);

    // The icon and currency catalogue; null when the content has none.
    static const DataTexture* Textures();
    // The icon of item `id` of a kind; null when the catalogue has none.
    static const std::string* ItemIcon(TypeEquipment type, int id);
    // The one name every screen shows for item `id` of a kind: the catalogue's, else the words
    // of its icon's name, else the kind and the id.
    static std::string ItemName(TypeEquipment type, int id);
};
