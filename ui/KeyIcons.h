#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

// The key row of the top bar and the lobby: as many full keys as the player holds, at most
// one per image; the rest empty (the catalogue's two key pictures).
class KeyIcons {
public:
    static void Show(const std::vector<engine::Handle<engine::Image>>& images, int keys);
    static bool IsFull(const engine::Image& image);
};
