#pragma once
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// A texture a camera draws into (Camera::targetTexture), shown by a raw image or a material.
// The drawing client makes its colour and depth buffers at this size; changing the size makes
// it make them anew.
class RenderTexture final : public Texture {
public:
    RenderTexture(std::string name, int width, int height) : Texture(std::move(name), {}, width, height) {
        renderTarget_ = true;
    }
};

}  // namespace engine
