#pragma once
#include "engine/render/gl/detail/GlApi.h"

namespace engine {

// A framebuffer with a colour texture (what a raw image shows) and a depth buffer, for
// cameras that draw into a RenderTexture. Not copyable.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget();

    // Makes the buffers at this size unless they already are; false when the driver refuses.
    bool EnsureSize(int width, int height);
    GLuint framebuffer() const { return framebuffer_; }
    GLuint colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
