#include "ui/KeyIcons.h"

namespace {
const engine::Color kFull(1.0f, 0.847f, 0.29f, 1.0f);
const engine::Color kEmpty(1.0f, 1.0f, 1.0f, 0.25f);
}  // namespace

void KeyIcons::Show(const std::vector<engine::Handle<engine::Image>>& images, int keys) {
    int full = keys;
    for (const engine::Handle<engine::Image>& handle : images) {
        if (engine::Image* image = handle.Get()) image->color = full > 0 ? kFull : kEmpty;
        --full;
    }
}

bool KeyIcons::IsFull(const engine::Image& image) { return image.color == kFull; }
