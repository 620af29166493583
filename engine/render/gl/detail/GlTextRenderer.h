#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/detail/GlApi.h"
#include "engine/render/gl/detail/GlShaderProgram.h"

namespace engine {

struct CameraView;
struct DrawList;

// Draws the world texts of a draw list: each string centred on its object, facing the camera,
// one line tall by the text's size times the object's scale, in its colour with a dark outline
// so it reads over any background. Glyphs come from a bold DejaVu face baked once into an
// atlas; with no font on the machine the texts are left out (with one warning).
class GlTextRenderer {
public:
    GlTextRenderer() = default;
    GlTextRenderer(const GlTextRenderer&) = delete;
    GlTextRenderer& operator=(const GlTextRenderer&) = delete;
    ~GlTextRenderer();

    // False with `error` when the shader does not build (a missing font is no error).
    bool Init(GlslDialect dialect, std::string& error);
    bool hasFont() const { return atlas_ != 0; }

    // Into the bound framebuffer, depth-tested against the scene, blending on. Returns the
    // number of glyphs drawn.
    int Draw(const CameraView& view, const DrawList& list, const Mat4& viewProjection);

    // The font files tried, in order.
    static const std::vector<std::string>& FontPaths();

private:
    struct Glyph {
        float x0, y0, x1, y1;  // atlas pixels
        float xoff, yoff, advance;
    };
    bool BakeFont();

    GlShaderProgram program_;
    GLuint atlas_ = 0;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;  // bytes
    std::vector<Glyph> glyphs_;  // printable ASCII, from ' '
    std::vector<float> vertices_;
};

}  // namespace engine
