#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

struct ImFont;

namespace engine {

class Texture;
class UiDrawList;

// Draws the widget tree's draw list with Dear ImGui: into the background draw list of the
// current ImGui frame (between NewFrame and Render), so ImGui's own windows stay above it.
// Texts use the UI font this painter loaded into the context's font atlas.
class ImGuiUiPainter {
public:
    // How the renderer knows a texture: its ImGui texture id, and whether its rows run bottom
    // up (render targets) rather than top down (loaded pictures).
    struct TextureBinding {
        void* id = nullptr;
        bool bottomUp = false;
    };
    using TextureResolver = std::function<TextureBinding(const Texture&)>;

    // The font the game's texts use: DejaVu Sans Bold (Debian's fonts-dejavu-core).
    static std::string DefaultFontPath();

    // Adds the font to the current context's atlas, baked at `pixelSize` (larger texts are
    // scaled from it); before the renderer builds the atlas. False, with a warning, when the
    // file cannot be read: ImGui's built-in font is used then.
    bool LoadFont(const std::string& path = DefaultFontPath(), float pixelSize = 48.0f);
    // Textures without a binding (or with a null id) are drawn as plain colour.
    void SetTextureResolver(TextureResolver resolver) { resolver_ = std::move(resolver); }

    void Paint(const UiDrawList& list) const;
    // An on-screen stick over the widgets: its base ring at `origin` and its knob, in window
    // units (the current ImGui frame's).
    void PaintStick(const Vec2& origin, const Vec2& knob, float radius) const;
    // The width a text is drawn with at `fontSize` (inside a frame, once the font is built).
    float TextWidth(std::string_view text, float fontSize) const;

    // The current frame's display size, in window units (the mouse's); zero before the first.
    static Vec2 DisplaySize();

private:
    ImFont* font_ = nullptr;
    TextureResolver resolver_;
};

}  // namespace engine
