/*
 * Measures text in a private ImGui context, making it current just for the work and then putting
 * the caller's context back.
 */
#include "engine/ui/imgui/UiTextMeter.h"

#include <imgui.h>

namespace engine {

UiTextMeter::UiTextMeter(const std::string& fontPath) : previous_(ImGui::GetCurrentContext()) {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    fontLoaded_ = painter_.LoadFont(fontPath);
    ImGui::GetIO().Fonts->Build();
    ImGui::SetCurrentContext(previous_);
}

UiTextMeter::~UiTextMeter() { ImGui::DestroyContext(context_); }

float UiTextMeter::Width(std::string_view text, float fontSize) const {
    // Looked up afresh, since the current context may have changed since construction.
    ImGuiContext* current = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    const float width = painter_.TextWidth(text, fontSize);
    ImGui::SetCurrentContext(current);
    return width;
}

}  // namespace engine
