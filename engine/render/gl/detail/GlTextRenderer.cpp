/*
 * Turns world texts into camera-facing quads on the CPU and draws them all with one call. Init
 * builds the shader, records the vertex layout and tries to bake a font; it must succeed before
 * Draw is of use. The bake fills the glyph table and the atlas texture together, so a character's
 * table entry always points at its own pixels. A zero atlas_ stands for having no font, and Draw
 * then returns 0 before touching GL. The vertex list is a member so its memory is reused between
 * calls.
 */
#include "engine/render/gl/detail/GlTextRenderer.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/detail/GlShaderSources.h"

namespace engine {
namespace {

constexpr int kFirstChar = 32;
constexpr int kCharCount = 95;  // printable ASCII
constexpr int kAtlasSize = 512;
constexpr float kPixelHeight = 48.0f;  // of the baked face
// The stride in Init, the values appended per corner and the vertex count in Draw all rest on this
// number, so they must change together.
constexpr int kFloatsPerVertex = 9;     // position, uv, colour

}  // namespace

const std::vector<std::string>& GlTextRenderer::FontPaths() {
    static const std::vector<std::string> paths = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return paths;
}

// The deletes are GL calls, so the context must still be current here.
GlTextRenderer::~GlTextRenderer() {
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlTextRenderer::Init(GlslDialect dialect, std::string& error) {
    if (!program_.Build("text", dialect, glsl::kTextVertex, glsl::kTextFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    // Must be bound before the attribute pointers are set: each pointer call stores the currently
    // bound buffer in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);
    // Offsets are 0, 3 and 5 floats, so with 4-byte floats the attributes begin at bytes 0, 12 and
    // 20 of a 36-byte vertex.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    if (!BakeFont()) Log::Warning("render: no DejaVu font found; texts in the world are not drawn");
    glUseProgram(program_.id());
    // Uniform calls act on the program in use, hence the bind around them. Unit 0 matches
    // GL_TEXTURE0 in Draw.
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glUniform2f(program_.Uniform("uTexel"), 1.0f / kAtlasSize, 1.0f / kAtlasSize);
    glUseProgram(0);
    return true;
}

bool GlTextRenderer::BakeFont() {
    for (const std::string& path : FontPaths()) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        const std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
        std::vector<stbtt_bakedchar> baked(kCharCount);
        // Glyphs that do not fit are left out (a negative answer); ASCII at this size fits.
        if (font.empty() || stbtt_BakeFontBitmap(font.data(), 0, kPixelHeight, pixels.data(), kAtlasSize, kAtlasSize,
                                                 kFirstChar, kCharCount, baked.data()) == 0)
            continue;
        glyphs_.clear();
        for (const stbtt_bakedchar& c : baked)
            glyphs_.push_back({static_cast<float>(c.x0), static_cast<float>(c.y0), static_cast<float>(c.x1),
                               static_cast<float>(c.y1), c.xoff, c.yoff, c.xadvance});
        glGenTextures(1, &atlas_);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        // Rows are tightly packed single bytes. A width of 512 also suits the default alignment of
        // 4, but one not divisible by 4 would come out skewed without this.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        // The default minifying filter expects mipmaps; with only level 0 uploaded the texture
        // would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return true;
    }
    return false;
}

int GlTextRenderer::Draw(const CameraView& view, const DrawList& list, const Mat4& viewProjection) {
    if (!atlas_ || list.texts.empty()) return 0;
    vertices_.clear();
    // Matrices are indexed column first, so these read the rows of the view rotation, which are
    // the camera's axes in world space. The third row points backwards and is negated.
    const Vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
    const Vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
    const Vec3 forward = -Vec3(view.view[0][2], view.view[1][2], view.view[2][2]);
    int glyphs = 0;
    for (const TextItem& item : list.texts) {
        // Layers outside 0 to 31 have no mask bit; they are drawn whatever the mask, and the shift
        // stays in range.
        if (item.layer >= 0 && item.layer < 32 && !(view.cullingMask & (1u << item.layer))) continue;
        const TextMesh& text = *item.text;
        Vec3 anchor(item.localToWorld[3]);
        // In front of the camera only, and nudged towards it so the label is not lost in the
        // plate or the body it sits on.
        if (view.projection[3][3] < 0.5f && glm::dot(anchor - view.position, forward) <= 0.0f) continue;
        anchor -= glm::normalize(anchor - view.position) * 0.05f;
        // Only the object's x axis sets the scale. Size 0.5 at scale 2 gives height 1, so one
        // baked pixel spans 1/48 of a unit.
        const float worldHeight = text.size * glm::length(Vec3(item.localToWorld[0]));
        const float perPixel = worldHeight / kPixelHeight;
        // This pass must skip the same characters as the one below, or the text would sit off
        // centre. A newline gives 10 - 32 = -22 and is skipped, so text stays on one line.
        float width = 0.0f;
        for (char ch : text.text()) {
            const int i = static_cast<unsigned char>(ch) - kFirstChar;
            if (i >= 0 && i < kCharCount) width += glyphs_[static_cast<std::size_t>(i)].advance;
        }
        // Centred on the anchor: half the width to the left, the cap height's middle on it.
        float x = -width * 0.5f;
        const float baseline = -kPixelHeight * 0.35f;
        for (char ch : text.text()) {
            const int i = static_cast<unsigned char>(ch) - kFirstChar;
            if (i < 0 || i >= kCharCount) continue;
            const Glyph& g = glyphs_[static_cast<std::size_t>(i)];
            const float x0 = x + g.xoff, x1 = x0 + (g.x1 - g.x0);
            // With the baseline at -16.8, a glyph with yoff -34 and height 34 runs from 17.2 down
            // to -16.8, standing on the baseline.
            const float y0 = baseline - g.yoff, y1 = y0 - (g.y1 - g.y0);  // up is positive here, down in the atlas
            const float u0 = g.x0 / kAtlasSize, u1 = g.x1 / kAtlasSize, v0 = g.y0 / kAtlasSize, v1 = g.y1 / kAtlasSize;
            auto corner = [&](float px, float py, float u, float v) {
                const Vec3 p = anchor + right * (px * perPixel) + up * (py * perPixel);
                vertices_.insert(vertices_.end(), {p.x, p.y, p.z, u, v, text.color.r, text.color.g, text.color.b, text.color.a});
            };
            // Two triangles sharing the diagonal from top left to bottom right, both clockwise as
            // the camera sees them.
            corner(x0, y0, u0, v0);
            corner(x1, y0, u1, v0);
            corner(x1, y1, u1, v1);
            corner(x0, y0, u0, v0);
            corner(x1, y1, u1, v1);
            corner(x0, y1, u0, v1);
            x += g.advance;
            // Spaces are counted too.
            ++glyphs;
        }
    }
    if (vertices_.empty()) return 0;
    const std::size_t bytes = vertices_.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Growth at least doubles: 10 glyphs take 2160 bytes, and an eleventh needs 2376, which raises
    // the capacity to 4320.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // Fresh storage on each call lets the driver keep the old contents for draws still in flight
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Under GL's default front face the clockwise quads would be culled. Culling is still off on
    // return.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
    return glyphs;
}

}  // namespace engine
