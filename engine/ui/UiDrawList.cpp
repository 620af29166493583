/*
 * Records draw commands that point into a shared vertex buffer by range. For a fan, the caller
 * notes vertexCount(), adds its vertices and then calls AddFan; AddText adds its four corners
 * itself.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::AddFan(const Texture* texture, const Color& color, const UiClipRect& clip, std::uint32_t firstVertex) {
    const std::uint32_t count = vertexCount() - firstVertex;
    // Fewer than three points make no triangle, so they are taken back out and no command is
    // added.
    if (count < 3) {
        vertices_.resize(firstVertex);
        return;
    }
    UiDrawCommand c;
    c.kind = UiDrawCommand::Kind::Fan;
    c.texture = texture;
    c.color = color;
    c.clip = clip;
    c.firstVertex = firstVertex;
    c.vertexCount = count;
    commands_.push_back(c);
}

void UiDrawList::AddText(std::string_view text, float fontSize, UiTextAlign align, const Color& color,
                         const UiClipRect& clip, const Vec2 (&corners)[4]) {
    // Returning before the corners are added leaves no stray vertices.
    if (text.empty()) return;
    UiDrawCommand c;
    c.kind = UiDrawCommand::Kind::Text;
    c.color = color;
    c.clip = clip;
    c.firstVertex = vertexCount();
    c.vertexCount = 4;
    for (const Vec2& p : corners) AddVertex(p, Vec2(0.0f));
    c.text = text;
    c.fontSize = fontSize;
    c.align = align;
    commands_.push_back(c);
}

}  // namespace engine
