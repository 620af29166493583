/*
 * Paints a row of images with one of two catalogue pictures and can tell later whether an image
 * shows the full one. Both directions look the picture up through KeyPicture, so they agree on it.
 */
#include "ui/KeyIcons.h"

#include <string>

#include "data/catalogues/DataTexture.h"
#include "ui/UiSprites.h"

namespace {
const std::string* KeyPicture(bool full) {
    const DataTexture* textures = UiSprites::Textures();
    return textures ? textures->GetIconKey(full) : nullptr;
}
}  // namespace

void KeyIcons::Show(const std::vector<engine::Handle<engine::Image>>& images, int keys) {
    const std::string* full = KeyPicture(true);
    const std::string* empty = KeyPicture(false);
    int left = keys;
    for (const engine::Handle<engine::Image>& handle : images) {
        // With 2 keys and 3 images, left runs 2, 1, 0: full, full, empty.
        const std::string* picture = left > 0 ? full : empty;
        if (engine::Image* image = handle.Get(); image && picture) UiSprites::Apply(*image, *picture);
        --left;
    }
}

bool KeyIcons::IsFull(const engine::Image& image) {
    const std::string* full = KeyPicture(true);
    if (!full) return false;
    return image.sprite ? UiSprites::NameOf(image) == *full : image.color == UiSprites::ColourOf(*full);
}
