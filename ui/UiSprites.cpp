/*
 * Turns catalogue names into what an image or label can show, with a fallback at each step. Apply
 * looks up the sprite and otherwise paints a colour from ColourOf, which tries a fixed table
 * before hashing the name. ItemName tries the catalogue's name, then the icon's name through
 * Caption, then kind and id. There is no stored state, so the same name and content give the same
 * result.
 */
#include "ui/UiSprites.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "data/GameContent.h"
#include "data/catalogues/Catalogues.h"
#include "data/catalogues/DataTexture.h"
#include "engine/render/Sprite.h"

namespace {
// Splits 0xRRGGBB into opaque channels from 0 to 1: 0x4CAF50 gives 76, 175 and 80 over 255, about
// 0.30, 0.69 and 0.31.
engine::Color Hex(unsigned rgb) {
    return engine::Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f);
}

// The cell backgrounds as the sprite list colours them; the tab and dot states are the shop's own.
constexpr std::array<std::pair<std::string_view, unsigned>, 6> kKnown{{
    {"bg_item_shop", 0x3B4A6B},
    {"bg_item_shop_equipped", 0x4CAF50},
    {"tab_active", 0xFFB300},
    {"tab_inactive", 0x5A6B86},
    {"dot_active", 0xFFFFFF},
    {"dot_inactive", 0x5A6B86},
}};
}  // namespace

engine::Color UiSprites::ColourOf(std::string_view sprite) {
    for (const auto& [name, rgb] : kKnown)
        if (name == sprite) return Hex(rgb);
    // FNV-1a of the name picks a hue; saturation and value stay readable under white text.
    std::uint32_t h = 2166136261u;
    // The multiplication wraps at 32 bits by design. The unsigned cast keeps bytes above 127 from
    // being sign-extended, so a name gets the same colour whether or not char is signed.
    for (const char c : sprite) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const float s = 0.55f, v = 0.8f;
    // Standard HSV to RGB, with hue in sixths of the circle. A remainder of 90 gives hue 1.5, c
    // 0.44, x 0.22 and m 0.36; sector 1 then yields 0.58, 0.80, 0.36.
    const float c = v * s, x = c * (1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f)), m = v - c;
    const int sector = static_cast<int>(hue) % 6;
    const float rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    return engine::Color(rgb[sector][0] + m, rgb[sector][1] + m, rgb[sector][2] + m, 1.0f);
}

std::string UiSprites::Caption(std::string_view sprite) {
    const auto underscore = sprite.find('_');
    // Only the first underscore ends the kind; later ones become spaces. A name without one is
    // kept whole, so "hat" gives "HAT".
    std::string words(underscore == std::string_view::npos ? sprite : sprite.substr(underscore + 1));
    for (char& c : words) c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return words;
}

void UiSprites::Apply(engine::Image& image, std::string_view sprite) {
    image.sprite = GameContent::FindSprite(sprite);
    // The colour is set on both paths, so an image reused after a fallback loses its old tint once
    // a sprite is found.
    image.color = image.sprite ? engine::Color(1.0f) : ColourOf(sprite);
}

std::string_view UiSprites::NameOf(const engine::Image& image) {
    // The view does not own its characters; copy them to keep the name beyond the sprite.
    return image.sprite ? std::string_view(image.sprite->name()) : std::string_view();
}

const DataTexture* UiSprites::Textures() {
    const Catalogues* catalogues = GameContent::catalogues();
    return catalogues ? catalogues->dataTexture.get() : nullptr;
}

const std::string* UiSprites::ItemIcon(TypeEquipment type, int id) {
    const DataTexture* textures = Textures();
    if (!textures) return nullptr;
    switch (type) {
        case TypeEquipment::SKIN: return textures->GetIconSkin(id);
        case TypeEquipment::PET: return textures->GetIconPet(id);
        case TypeEquipment::HAT: return textures->GetIconHat(id);
        case TypeEquipment::SKILL: return textures->GetIconSkill(id);
    }
    // Reached only by a value outside the four kinds, which callers see as an item without an
    // icon.
    return nullptr;
}

std::string UiSprites::ItemName(TypeEquipment type, int id) {
    const DataTexture* textures = Textures();
    const std::string* name = nullptr;
    if (textures) {
        switch (type) {
            case TypeEquipment::SKIN: name = textures->GetNameSkin(id); break;
            case TypeEquipment::PET: name = textures->GetNamePet(id); break;
            case TypeEquipment::HAT: name = textures->GetNameHat(id); break;
            case TypeEquipment::SKILL: name = textures->GetNameSkill(id); break;
        }
    }
    if (name) return *name;
    // Without a catalogue this lookup is null too, leaving the kind followed by the id, so the
    // label is never blank for want of data.
    if (const std::string* icon = ItemIcon(type, id)) return Caption(*icon);
    return std::string(ToString(type)) + " " + std::to_string(id);
}
