/*
 * Draws an opaque, input-less ImGui window over the whole display, with the label and progress bar
 * centred in it, on each UI pass while the overlay is visible.
 */
#include "engine/ui/imgui/LoadingOverlay.h"

#include <algorithm>

#include <imgui.h>

namespace engine {

void LoadingOverlay::OnDrawUi() {
    if (!visible_) return;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::SetNextWindowBgAlpha(1.0f);
    ImGui::Begin("##loading", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove);
    // Half the display, capped: 800 wide gives 400, 1920 gives 480.
    const float width = std::min(io.DisplaySize.x * 0.5f, 480.0f);
    ImGui::SetCursorPos(ImVec2((io.DisplaySize.x - width) * 0.5f, io.DisplaySize.y * 0.5f - 30.0f));
    ImGui::TextUnformatted(label_.c_str());
    ImGui::SetCursorPosX((io.DisplaySize.x - width) * 0.5f);
    // Progress outside 0 … 1 is pinned to the nearer end.
    ImGui::ProgressBar(std::clamp(progress_, 0.0f, 1.0f), ImVec2(width, 0.0f));
    ImGui::End();
}

}  // namespace engine
