#include "app/DesktopUi.h"

#include <imgui.h>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/UiSystem.h"
#include "services/ExternalLink.h"

DesktopUi::DesktopUi(engine::InputSystem& input, engine::UiSystem& ui, engine::GlRenderBackend& backend)
    : ui_(ui), devices_(input), sdl_(devices_) {
    devices_.SetPointerCapture([&ui](const engine::Vec2& at) { return ui.Captures(at); });
    // Before the first UI frame, which builds the font atlas.
    painter_.LoadFont();
    painter_.SetTextureResolver([&backend](const engine::Texture& texture) {
        const unsigned name = backend.NativeTexture(texture);
        return engine::ImGuiUiPainter::TextureBinding{
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(name)), texture.isRenderTarget()};
    });
    ExternalLink::SetOpener(&opener_);
}

DesktopUi::~DesktopUi() { ExternalLink::SetOpener(nullptr); }

void DesktopUi::OnEvent(const SDL_Event& event) { sdl_.HandleEvent(event); }

void DesktopUi::OnDrawUi() {
    // Widgets, pointer and painter all work in ImGui's display units, which are the mouse's
    // (the drawable is larger on a HiDPI screen; ImGui scales to it).
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    if (display.x > 0.0f && display.y > 0.0f) {
        const engine::Vec2 size(display.x, display.y);
        ui_.SetScreenSize(size);
        sdl_.SetWindowSize(size);
    }
    painter_.Paint(ui_.BuildDrawList());
    DrawStick();
}

void DesktopUi::DrawStick() const {
    const engine::FloatingStick& stick = devices_.stick();
    if (!stick.active()) return;
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    const ImVec2 origin(stick.origin().x, stick.origin().y), knob(stick.knob().x, stick.knob().y);
    const float radius = stick.radius();
    dl.AddCircleFilled(origin, radius, IM_COL32(0, 0, 0, 70), 48);
    dl.AddCircle(origin, radius, IM_COL32(255, 255, 255, 150), 48, 3.0f);
    dl.AddCircleFilled(knob, radius * 0.45f, IM_COL32(255, 255, 255, 200), 32);
    dl.AddCircle(knob, radius * 0.45f, IM_COL32(40, 40, 40, 200), 32, 2.0f);
}
