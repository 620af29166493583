#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// A rectangle in window pixels (x right, y down) that drawing is cut to.
struct UiClipRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    bool Contains(const Vec2& p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    UiClipRect Intersect(const UiClipRect& o) const {
        UiClipRect r{glm::max(min, o.min), glm::min(max, o.max)};
        r.max = glm::max(r.max, r.min);
        return r;
    }
};

// Where a text sits in its box.
enum class UiTextAlign : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A vertex in window pixels; uv in the texture's own terms (0 … 1, v up, as TextureRect).
struct UiVertex {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
};

// One thing to draw, in back-to-front order.
struct UiDrawCommand {
    enum class Kind : std::uint8_t {
        Fan,   // a triangle fan around the first of its vertices, textured (or plain colour)
        Text,  // a text in the box of its four vertices (lower-left, lower-right, upper-right, upper-left)
    };
    Kind kind = Kind::Fan;
    const Texture* texture = nullptr;  // Fan: null draws plain colour
    Color color{1.0f};
    UiClipRect clip;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::string_view text;  // Text: borrowed from the widget until the next layout
    float fontSize = 0.0f;  // Text: pixels
    UiTextAlign align = UiTextAlign::MiddleCenter;
};

// What the widget tree looks like this frame, for a drawing adapter. Rebuilt in place each
// time (its buffers are reused).
class UiDrawList {
public:
    void Clear() {
        vertices_.clear();
        commands_.clear();
    }
    // A fan of the vertices added since `firstVertex`.
    void AddFan(const Texture* texture, const Color& color, const UiClipRect& clip, std::uint32_t firstVertex);
    void AddText(std::string_view text, float fontSize, UiTextAlign align, const Color& color, const UiClipRect& clip,
                 const Vec2 (&corners)[4]);
    void AddVertex(const Vec2& position, const Vec2& uv) { vertices_.push_back({position, uv}); }
    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(vertices_.size()); }

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<UiDrawCommand> commands_;
};

}  // namespace engine
