/*
 * Turns a UiDrawList into Dear ImGui geometry in the background draw list. Paint walks the
 * commands in list order, clips each one and sends it either to the fan painter, which writes raw
 * triangles, or to the text painter, which lays glyphs out in a box that may be turned. Texts and
 * width measurements share the loaded font and fall back to ImGui's current one, so both agree on
 * sizes.
 */
#include "engine/ui/imgui/ImGuiUiPainter.h"

#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

ImVec2 Im(const Vec2& v) { return ImVec2(v.x, v.y); }
Vec2 FromIm(const ImVec2& v) { return Vec2(v.x, v.y); }

// The conversion clamps each channel to 0 … 1 before packing it into 8 bits, so a red of 1.5 comes
// out as 255.
ImU32 ToImColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Offset of a text of `size` inside a box of `box`, by alignment.
Vec2 AlignOffset(UiTextAlign align, const Vec2& box, const Vec2& size) {
    // Relies on the alignments being numbered row by row in threes from 0. Value 5 gives column 2
    // and row 1: all of the spare width and half of the spare height. A text larger than its box
    // gets a negative offset and overhangs.
    const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    return Vec2((box.x - size.x) * 0.5f * static_cast<float>(column), (box.y - size.y) * 0.5f * static_cast<float>(row));
}

// Draws a convex outline of at least three vertices as triangles that all share the first one.
// Four vertices give n - 2 = 2 triangles, (0, 1, 2) and (0, 2, 3), hence 6 indices.
void PaintFan(ImDrawList& dl, const UiDrawList& list, const UiDrawCommand& c,
              const ImGuiUiPainter::TextureResolver& resolver) {
    ImGuiUiPainter::TextureBinding binding;
    if (c.texture && resolver) binding = resolver(*c.texture);
    const bool textured = binding.id != nullptr;
    if (textured) dl.PushTextureID(binding.id);
    // Without a texture every vertex samples the font atlas's white pixel, which leaves just the
    // command's colour.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    const ImU32 col = ToImColor(c.color);
    const int n = static_cast<int>(c.vertexCount);
    const auto base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    // Exactly this many indices and vertices must be written below, since ImGui has already grown
    // its buffers by them.
    dl.PrimReserve((n - 2) * 3, n);
    for (int i = 0; i < n; ++i) {
        const UiVertex& v = list.vertices()[c.firstVertex + static_cast<std::size_t>(i)];
        // Our uv run v up; loaded pictures are stored top row first.
        const ImVec2 uv = textured ? ImVec2(v.uv.x, binding.bottomUp ? v.uv.y : 1.0f - v.uv.y) : white;
        dl.PrimWriteVtx(Im(v.position), uv, col);
    }
    for (int i = 1; i + 1 < n; ++i) {
        dl.PrimWriteIdx(base);
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    if (textured) dl.PopTextureID();
}

void PaintText(ImDrawList& dl, ImFont* font, const UiDrawList& list, const UiDrawCommand& c) {
    if (!font) font = ImGui::GetFont();
    const UiVertex* corners = &list.vertices()[c.firstVertex];
    // Corners run lower left, lower right, upper right, upper left; the third is not needed to
    // find the box's axes.
    const Vec2 lowerLeft = corners[0].position, lowerRight = corners[1].position, upperLeft = corners[3].position;
    const float width = glm::length(lowerRight - lowerLeft), height = glm::length(lowerLeft - upperLeft);
    // Keeps the divisions by width and height below from dividing by zero.
    if (width <= 0.0f || height <= 0.0f || c.fontSize <= 0.0f) return;
    const char* begin = c.text.data();
    const char* end = begin + c.text.size();
    const Vec2 size = FromIm(font->CalcTextSizeA(c.fontSize, FLT_MAX, 0.0f, begin, end));
    const Vec2 offset = AlignOffset(c.align, Vec2(width, height), size);
    const Vec2 across = (lowerRight - lowerLeft) / width, down = (lowerLeft - upperLeft) / height;
    // Upright means the lower edge runs level to the right and the left edge runs down the window.
    // An upside-down box has level edges too, but its across.x is negative, so it counts as
    // turned.
    const bool upright = std::abs(across.y) < 1e-4f && across.x > 0.0f && down.y > 0.0f;
    const int first = dl.VtxBuffer.Size;
    // A turned text is laid out at the origin and its vertices turned into the box afterwards.
    dl.AddText(font, c.fontSize, Im(upright ? upperLeft + offset : offset), ToImColor(c.color), begin, end);
    if (upright) return;
    for (int i = first; i < dl.VtxBuffer.Size; ++i) {
        ImDrawVert& v = dl.VtxBuffer[i];
        v.pos = Im(upperLeft + across * v.pos.x + down * v.pos.y);
    }
}

}  // namespace

std::string ImGuiUiPainter::DefaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

bool ImGuiUiPainter::LoadFont(const std::string& path, float pixelSize) {
    // Checked first because ImGui asserts on a font file it cannot open; a failed check leaves
    // font_ as it was.
    if (!std::ifstream(path)) {
        Log::Warning("ui: cannot read the font '" + path + "'; texts use ImGui's own font");
        return false;
    }
    ImFontConfig config;
    config.OversampleH = 2;
    font_ = ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), pixelSize, &config);
    return font_ != nullptr;
}

void ImGuiUiPainter::Paint(const UiDrawList& list) const {
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    for (const UiDrawCommand& c : list.commands()) {
        // The true intersects this clip with the one already in force, so a command can narrow the
        // area but not widen it.
        dl.PushClipRect(Im(c.clip.min), Im(c.clip.max), true);
        if (c.kind == UiDrawCommand::Kind::Fan) PaintFan(dl, list, c, resolver_);
        else PaintText(dl, font_, list, c);
        dl.PopClipRect();
    }
}

// Shares the background list with Paint, so it has to be called after Paint in the frame to lie
// over the widgets.
void ImGuiUiPainter::PaintStick(const Vec2& origin, const Vec2& knob, float radius) const {
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    const float knobRadius = radius * 0.45f;
    dl.AddCircleFilled(Im(origin), radius, IM_COL32(0, 0, 0, 70), 48);
    dl.AddCircle(Im(origin), radius, IM_COL32(255, 255, 255, 150), 48, 3.0f);
    dl.AddCircleFilled(Im(knob), knobRadius, IM_COL32(255, 255, 255, 200), 32);
    dl.AddCircle(Im(knob), knobRadius, IM_COL32(40, 40, 40, 200), 32, 2.0f);
}

// Nothing wraps, as the width limit is FLT_MAX; a text with line breaks yields its widest line.
float ImGuiUiPainter::TextWidth(std::string_view text, float fontSize) const {
    ImFont* font = font_ ? font_ : ImGui::GetFont();
    return font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

// ImGui starts with a display size of -1 × -1, so unless both sides are positive the answer is
// zero.
Vec2 ImGuiUiPainter::DisplaySize() {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    return size.x > 0.0f && size.y > 0.0f ? FromIm(size) : Vec2(0.0f);
}

}  // namespace engine
