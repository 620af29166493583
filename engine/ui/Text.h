#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A line (or lines, split at '\n') of text in the widget's rectangle, in the UI font.
class Text final : public Graphic {
public:
    std::string text;
    // Canvas units (scaled with the canvas like everything else).
    float fontSize = 32.0f;
    UiTextAlign alignment = UiTextAlign::MiddleCenter;

    void AppendTo(UiDrawList& list, const UiPlacement& placement) const override;
};

}  // namespace engine
