#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture in pixels, origin at the texture's bottom-left.
struct TextureRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A picture for images and sprite renderers: a rectangle of a texture with a pivot.
class Sprite {
public:
    // pivot: 0 … 1 within the rectangle ((0.5, 0.5) is its centre).
    Sprite(std::string name, std::shared_ptr<const Texture> texture, TextureRect rect, Vec2 pivot = Vec2(0.5f),
           float pixelsPerUnit = 100.0f)
        : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}
    // The whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture) {
        const TextureRect rect{0.0f, 0.0f, texture ? static_cast<float>(texture->width()) : 0.0f,
                               texture ? static_cast<float>(texture->height()) : 0.0f};
        const std::string name = texture ? texture->name() : std::string();
        return std::make_shared<Sprite>(name, std::move(texture), rect);
    }

    const std::string& name() const { return name_; }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    const TextureRect& rect() const { return rect_; }
    const Vec2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vec2 size() const {
        return pixelsPerUnit_ > 0.0f ? Vec2(rect_.width, rect_.height) / pixelsPerUnit_ : Vec2(0.0f);
    }

private:
    std::string name_;
    std::shared_ptr<const Texture> texture_;
    TextureRect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
