#pragma once
#include <string>
#include <string_view>

#include "engine/ui/imgui/ImGuiUiPainter.h"

struct ImGuiContext;

namespace engine {

// Measures texts as the painter draws them, with no window: an ImGui context of its own with
// the UI font built into its atlas (for checks of a layout against window sizes).
class UiTextMeter {
public:
    explicit UiTextMeter(const std::string& fontPath = ImGuiUiPainter::DefaultFontPath());
    ~UiTextMeter();
    UiTextMeter(const UiTextMeter&) = delete;
    UiTextMeter& operator=(const UiTextMeter&) = delete;

    // False when the font could not be read (ImGui's own font measures then).
    bool fontLoaded() const { return fontLoaded_; }
    // The width of a line drawn at `fontSize` pixels.
    float Width(std::string_view text, float fontSize) const;

private:
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
    ImGuiUiPainter painter_;
    bool fontLoaded_ = false;
};

}  // namespace engine
