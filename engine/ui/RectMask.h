#pragma once
#include "engine/core/Component.h"

namespace engine {

// Cuts the drawing and the hit-testing of everything below it to its rectangle (the bounding
// box of it in the window, when turned). A scroll view's viewport carries one.
class RectMask final : public Component {};

}  // namespace engine
