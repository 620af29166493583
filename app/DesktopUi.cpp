#include "app/DesktopUi.h"

#include <cstdint>

#include "engine/input/InputSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/UiSystem.h"
#include "services/ExternalLink.h"

DesktopUi::DesktopUi(engine::InputSystem& input, engine::UiSystem& ui, engine::GlRenderBackend& backend)
    : input_(input), ui_(ui), devices_(input), sdl_(devices_) {
    input_.SetRumbler(&sdl_);
    devices_.SetPointerCapture([&ui](const engine::Vec2& at) { return ui.Captures(at); });
    // Before the first UI frame, which builds the font atlas.
    painter_.LoadFont();
    // The backend keeps every texture bottom row first: pictures are turned over as they are
    // uploaded, and render targets are drawn that way.
    painter_.SetTextureResolver([&backend](const engine::Texture& texture) {
        const unsigned name = backend.NativeTexture(texture);
        return engine::ImGuiUiPainter::TextureBinding{reinterpret_cast<void*>(static_cast<std::uintptr_t>(name)), true};
    });
    ExternalLink::SetOpener(&opener_);
}

DesktopUi::~DesktopUi() {
    ExternalLink::SetOpener(nullptr);
    input_.SetRumbler(nullptr);
}

void DesktopUi::OnEvent(const SDL_Event& event) { sdl_.HandleEvent(event); }

void DesktopUi::OnDrawUi() {
    // Widgets, pointer and painter all work in ImGui's display units, which are the mouse's
    // (the drawable is larger on a HiDPI screen; ImGui scales to it).
    const engine::Vec2 size = engine::ImGuiUiPainter::DisplaySize();
    if (size.x > 0.0f) {
        ui_.SetScreenSize(size);
        sdl_.SetWindowSize(size);
    }
    painter_.Paint(ui_.BuildDrawList());
    const engine::FloatingStick& stick = devices_.stick();
    if (stick.active()) painter_.PaintStick(stick.origin(), stick.knob(), stick.radius());
}
