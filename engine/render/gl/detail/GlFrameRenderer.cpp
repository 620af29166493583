/*
 * Draws a DrawList with OpenGL, camera by camera, and caches the GPU copies of the meshes and
 * textures it meets. For each camera, CollectItems culls and sorts the items into keys_ and
 * instances_, GatherLights fixes the lights, and DrawBatches draws runs of like keys, opaque ones
 * before the sky and see-through ones after it. Those members and viewProjection_ hold the current
 * camera's values, so the order of the steps matters. The caches are keyed by address, checked by
 * serial and stamped with frame_, so that EndFrame can drop unused entries.
 */
#include "engine/render/gl/detail/GlFrameRenderer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/media/ImageDecoder.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshSimplifier.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/detail/GlErrors.h"
#include "engine/render/gl/detail/GlShaderSources.h"

namespace engine {

// One instance as the GPU reads it. DrawBatches uploads these structs as raw bytes and points
// attributes 3 to 7 at the members through offsetof, so a member added, retyped or removed must be
// matched there and in DrawMerged.
struct GlFrameRenderer::Instance {
    Vec4 model0, model1, model2;  // the rows of the model matrix (its last row is 0 0 0 1)
    Color color;
    Vec4 uvST;  // uv scale (xy) and offset (zw)
};

// What the sort and the batch search look at, kept apart from the bulkier Instance so that sorting
// moves little data; `instance` leads back to it. The mesh and texture pointers are borrowed, and
// the keys are rebuilt for each camera.
struct GlFrameRenderer::DrawKey {
    const Mesh* mesh;
    const Texture* texture;
    std::uint64_t meshSerial;
    float depth;  // along the view, for back-to-front order
    int sortingOrder;
    std::uint32_t instance;  // index into instances_
    bool transparent;
    bool mirrored;  // negative determinant: front faces wind the other way
    bool sprite;    // seen from both sides, unlit
};

namespace {

using glsl::kMaxLights;
// Uploaded meshes and textures not drawn for this many frames are freed.
constexpr long kEvictAfterFrames = 600;
// Round built-in shapes whose bounding sphere is less than this many pixels in radius are drawn
// with the low-detail mesh.
constexpr float kLowDetailPixels = 14.0f;
// Other meshes of at least kCoarseTriangles triangles whose bounding sphere is less than this
// many pixels in radius are drawn with a simplified twin (MeshSimplifier) of about a quarter of
// the triangles, moved by at most kCoarseError of the size along an axis: about two pixels,
// and the parts keep their colours. Twins that would not save a third of the triangles are
// not used.
constexpr float kCoarsePixels = 4.0f;
constexpr float kCoarseError = 0.25f;
constexpr int kCoarseTriangles = 48;
// Batches of at least kMergeInstances instances of a mesh of at most kMergeVertices vertices are
// put into world space on the CPU and drawn as one plain mesh: a software renderer sets up each
// instance of an instanced draw on its own, a cost that tells for small meshes drawn hundreds
// of times (the lanes' boxes).
constexpr std::size_t kMergeVertices = 64;
constexpr std::size_t kMergeInstances = 4;

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// The six planes (inward normals) of the view volume of `m`, for sphere tests.
void FrustumPlanes(const Mat4& m, Vec4 (&planes)[6]) {
    // glm stores columns, so the rows are picked out by hand. A point is inside when -w <= x <= w
    // in clip space, and likewise for y and z. Since x is row0·p and w is row3·p, the left limit
    // becomes (row3 + row0)·p >= 0, which is a plane in world space.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
    // Unit normals make the plane equation give a distance in world units, which SphereVisible
    // compares with a radius.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
}

// Rejects a sphere that lies wholly behind one plane. A sphere outside near a corner of the volume
// can still pass, which costs a needless draw but does not lose a visible object.
bool SphereVisible(const Vec4 (&planes)[6], const Vec3& centre, float radius) {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

// The number the shaders take as uFogMode; 0 means no fog and is also the answer for a mode the
// switch does not know.
GLint FogModeIndex(const DrawList& list) {
    if (!list.fog) return 0;
    switch (list.fogMode) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

// Uploads tightly packed RGBA rows, the first row being the bottom of the picture, and leaves the
// new texture bound to the active texture unit. The caller owns the returned name.
GLuint MakeTexture(int width, int height, const std::uint8_t* rgba, bool repeat) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The mipmaps are made from level 0, so this follows the upload; the minifying filter below
    // samples them and would find the texture incomplete without them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return name;
}

// Grows `buffer` (bound to `target`) to hold `bytes`, orphaning the old storage, and uploads.
void Upload(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(target, buffer);
    // Doubling keeps a slowly growing buffer from getting a new size at each upload: with a
    // capacity of 1000 bytes, a request for 1200 gives 2000, while one for 5000 gives 5000.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Asking for storage again at the same size lets the driver hand out fresh memory, so the
        // upload need not wait for draws still reading the old contents.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Hands the renderer out once Init has succeeded. On failure the half-built object is destroyed
// before returning, so the context must be current for this whole call.
std::unique_ptr<GlFrameRenderer> GlFrameRenderer::Create(std::string& error, GlslDialect dialect) {
    std::unique_ptr<GlFrameRenderer> backend(new GlFrameRenderer());
    if (!backend->Init(error, dialect)) return nullptr;
    return backend;
}

// Builds the shaders and the vertex arrays that do not depend on a mesh. The first failure returns
// with `error` filled in, and the caller then discards the object.
bool GlFrameRenderer::Init(std::string& error, GlslDialect dialect) {
    dialect_ = dialect;
    // The fullest lit variant, to know now that the driver takes them; the others are built
    // when first drawn with.
    if (!BuildLit(LitIndex(true, true, kMaxLights, kMaxLights), error)) return false;
    if (!sky_.Build("sky", dialect, glsl::kSkyVertex, glsl::kSkyFragment, error)) return false;
    if (!particle_.Build("particle", dialect, glsl::kParticleVertex, glsl::kParticleFragment, error)) return false;
    if (!text_.Init(dialect, error)) return false;
    // For the sky pass, which draws three vertices without any attributes; the core profile still
    // demands a bound vertex array for that.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceBuffer_);

    // Merged batches: world-space vertices laid out as GlMeshBuffer's.
    glGenVertexArrays(1, &mergedVao_);
    glBindVertexArray(mergedVao_);
    glGenBuffers(1, &mergedVertexBuffer_);
    glGenBuffers(1, &mergedIndexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVertexBuffer_);
    // The index buffer binding is recorded in the bound vertex array, so mergedVao_ has to be
    // bound before this line.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIndexBuffer_);
    constexpr GLsizei kStride = kMergedFloats * sizeof(float);
    // Location, component count and offset in floats of the twelve floats DrawMerged writes per
    // vertex: position, normal, uv, colour. The colour starts at float 8, which is byte 32. Both
    // places must change together.
    const struct {
        GLuint location;
        GLint size;
        std::size_t offset;
    } merged[] = {{0, 3, 0}, {1, 3, 3}, {2, 2, 6}, {13, 4, 8}};
    for (const auto& a : merged) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(a.offset * sizeof(float)));
    }

    // Corners of a unit square in triangle strip order, shared by all particles: lower left, lower
    // right, upper left, upper right.
    static constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // Each particle is two Vec4 in a row: location 1 reads position and size at byte 0, location 2
    // the colour at byte 16.
    for (GLuint loc : {1u, 2u}) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(Vec4),
                              reinterpret_cast<const void*>((loc - 1) * sizeof(Vec4)));
        // Moves on once per particle instead of once per corner, so the four corners of a quad
        // share one position and colour.
        glVertexAttribDivisor(loc, 1);
    }
    // Unbound so that later buffer and attribute calls cannot alter the particle layout by
    // accident.
    glBindVertexArray(0);

    glUseProgram(0);
    // This catches errors in debug builds; in release builds the check returns true without asking
    // the driver, and set-up then fails only through the shader and text steps above.
    if (!CheckGlErrors("renderer set-up")) {
        error = "the OpenGL driver reported errors while the renderer was set up";
        return false;
    }
    return true;
}

// Deletes the objects held as plain OpenGL names, so the context they were made in must still be
// current.
GlFrameRenderer::~GlFrameRenderer() {
    for (auto& [texture, entry] : textures_) glDeleteTextures(1, &entry.name);
    const GLuint buffers[] = {instanceBuffer_, particleCorners_, particleBuffer_, mergedVertexBuffer_, mergedIndexBuffer_};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {emptyVao_, particleVao_, mergedVao_};
    glDeleteVertexArrays(3, arrays);
}

void GlFrameRenderer::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

// Advances the clock that the caches stamp their entries with. The counters are reset here and not
// in EndFrame, so lastFrameStats stays readable until the next frame begins.
void GlFrameRenderer::BeginFrame() {
    ++frame_;
    stats_ = FrameStats();
}

// Cameras are drawn in list order, so one that samples a render texture sees what an earlier
// camera in the list drew into it. Afterwards the screen is bound again, with its full viewport
// and no scissor, for whatever draws next.
void GlFrameRenderer::Draw(const DrawList& list) {
    if (list.cameras.empty()) {
        // Nothing looks at the world: a clean screen rather than last frame's leftovers.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenWidth_, screenHeight_);
        // Clearing obeys the scissor rectangle, so one left on would limit the clear to a part of
        // the screen.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (const CameraView& view : list.cameras) DrawCamera(view, list);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth_, screenHeight_);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Eviction runs after the frame's drawing, when no sort key is still to be drawn from a cached
// twin or buffer. Looking once in 60 frames keeps the walk over the caches cheap.
void GlFrameRenderer::EndFrame() {
    if (frame_ % 60 == 0) EvictUnused();
}

// Runs all passes of one camera. Each pass relies on the depth, blend and cull state set just
// before it, so passes cannot be reordered without moving their state changes too.
void GlFrameRenderer::DrawCamera(const CameraView& view, const DrawList& list) {
    int surfaceW = screenWidth_, surfaceH = screenHeight_;
    if (view.target) {
        auto& target = targets_[view.target];
        if (!target) target = std::make_unique<GlRenderTarget>();
        // The render target follows the texture's present size; if it cannot be made, this camera
        // is left out and the others still draw.
        if (!target->EnsureSize(view.target->width(), view.target->height())) return;
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
        surfaceW = target->width();
        surfaceH = target->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Position and size are rounded separately, so the size is capped by what remains of the
    // surface. With the rect (0.5, 0, 0.5, 1) on a surface 1281 pixels wide, x becomes 641 and the
    // width would round to 641 as well, one past the edge; the cap makes it 640. The left half
    // gets 641, so the two meet without a gap.
    const Vec4 r = glm::clamp(view.rect, Vec4(0.0f), Vec4(1.0f));
    const int x = static_cast<int>(r.x * static_cast<float>(surfaceW) + 0.5f);
    const int y = static_cast<int>(r.y * static_cast<float>(surfaceH) + 0.5f);
    const int w = std::min(surfaceW - x, static_cast<int>(r.z * static_cast<float>(surfaceW) + 0.5f));
    const int h = std::min(surfaceH - y, static_cast<int>(r.w * static_cast<float>(surfaceH) + 0.5f));
    if (w <= 0 || h <= 0) return;
    // The height of the viewport, not of the whole surface; CollectItems uses it to turn sizes
    // into pixels, so it must be set first.
    surfaceHeight_ = h;
    glViewport(x, y, w, h);
    // The viewport alone does not limit glClear. The scissor does, which keeps one camera's clear
    // out of another's rectangle.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);

    // glClear also obeys the write masks, so both are opened before clearing.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (view.clearFlags) {
        case CameraClearFlags::Skybox:
            // The sky fills what the opaque pass leaves (every pixel is written either way).
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(view.backgroundColor.r, view.backgroundColor.g, view.backgroundColor.b, view.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    CheckGlErrors("clear and sky pass");

    // Needed by everything below: culling, the lit shaders, the particles and the texts.
    viewProjection_ = view.projection * view.view;
    CollectItems(view, list);
    // The sort puts opaque keys first, so one index splits the list. Without see-through keys it
    // equals keys_.size(), and the second DrawBatches returns at once.
    const auto firstTransparent = static_cast<std::size_t>(
        std::find_if(keys_.begin(), keys_.end(), [](const DrawKey& k) { return k.transparent; }) - keys_.begin());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Front faces wind counter-clockwise seen from outside in the world's own (left-handed)
    // axes; the view's mirrored z turns that into clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Must come before DrawBatches, which picks its shader variants by the light counts and reads
    // the fog through lights_.list.
    GatherLights(view, list);
    DrawBatches(0, firstTransparent);
    CheckGlErrors("opaque pass");
    if (view.clearFlags == CameraClearFlags::Skybox) {
        DrawSky(view, list);
        CheckGlErrors("sky pass");
    }

    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage adds up in a render texture: 0.5 drawn over
    // 0.5 gives 0.5 + 0.5 × 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through things are still tested against the opaque depth but do not write their own, so
    // they cannot hide one another, nor the particles and texts that follow.
    glDepthMask(GL_FALSE);
    DrawBatches(firstTransparent, keys_.size());
    CheckGlErrors("transparent pass");

    DrawParticles(view);
    CheckGlErrors("particle pass");
    if (const int glyphs = text_.Draw(view, list, viewProjection_)) {
        stats_.glyphs += glyphs;
        ++stats_.drawCalls;
    }
    CheckGlErrors("text pass");
    // Depth writes go back on because a later glClear would otherwise leave the depth buffer as it
    // is.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// Fills the pixels the opaque pass left uncovered with one triangle. A colour on the material wins
// over the gradient set for its name, which wins over the tones made from the background.
void GlFrameRenderer::DrawSky(const CameraView& view, const DrawList& list) {
    const Color bg = view.backgroundColor;
    // For a background of mid grey 0.5 this gives 0.425 at the top, 0.775 at the horizon and 0.52
    // at the bottom.
    Vec3 top = Vec3(bg) * 0.85f;
    Vec3 horizon = glm::mix(Vec3(bg), Vec3(1.0f), 0.55f);
    Vec3 bottom = glm::mix(Vec3(bg), Vec3(1.0f), 0.3f) * 0.8f;
    if (const Material* sky = list.skybox.get()) {
        static constexpr int kTop = Shader::PropertyToID("_TopColor");
        static constexpr int kHorizon = Shader::PropertyToID("_HorizonColor");
        static constexpr int kBottom = Shader::PropertyToID("_BottomColor");
        if (const auto named = skies_.find(sky->name()); named != skies_.end()) {
            top = named->second.top;
            bottom = named->second.bottom;
        }
        if (sky->HasProperty(kTop)) top = sky->GetColor(kTop);
        if (sky->HasProperty(kBottom)) bottom = sky->GetColor(kBottom);
        // With a skybox material the horizon no longer comes from the background tone: it is the
        // material's own colour or the midpoint of the top and bottom settled above.
        horizon = sky->HasProperty(kHorizon) ? Vec3(sky->GetColor(kHorizon)) : glm::mix(top, bottom, 0.5f);
    }
    // At the far plane, behind everything drawn: only uncovered pixels pass.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth equals the far plane's, so the test must accept equal values; a strict
    // less-than would reject the whole sky.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(sky_.id());
    // Takes clip positions back to the world, so that the shader can find the direction each pixel
    // looks in.
    glUniformMatrix4fv(sky_.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                       &glm::inverse(view.projection * view.view)[0][0]);
    glUniform3fv(sky_.Uniform("uSkyTop"), 1, &top[0]);
    glUniform3fv(sky_.Uniform("uSkyHorizon"), 1, &horizon[0]);
    glUniform3fv(sky_.Uniform("uSkyBottom"), 1, &bottom[0]);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

// Turns the draw list into sorted keys for one camera. Each surviving item adds one Instance and
// one DrawKey that points to it; skipped items leave no trace but the culled counter. Needs
// viewProjection_ and surfaceHeight_ for this camera.
void GlFrameRenderer::CollectItems(const CameraView& view, const DrawList& list) {
    keys_.clear();
    instances_.clear();
    Vec4 planes[6];
    FrustumPlanes(viewProjection_, planes);
    // The third row of the view matrix points backwards, since view space looks along negative z;
    // negated, it gives the viewing direction that depth is measured along.
    const Vec3 forward = -Vec3(view.view[0][2], view.view[1][2], view.view[2][2]);
    const Mesh* quad = Mesh::Primitive(PrimitiveType::Quad).get();

    for (const DrawItem& item : list.items) {
        // Layer 5 is tested against mask value 32. A layer outside 0 to 31 has no bit, so its item
        // skips the mask test, and the range check also keeps the shift defined.
        if (item.layer >= 0 && item.layer < 32 && !(view.cullingMask & (1u << item.layer))) continue;
        const Renderer& renderer = *item.renderer;
        const Material* material = renderer.sharedMaterial().get();
        Instance inst;
        inst.uvST = Vec4(1.0f, 1.0f, 0.0f, 0.0f);
        Mat4 model;
        const Mesh* mesh = item.mesh;
        const Texture* texture = nullptr;
        bool transparent = false;
        bool isSprite = false;
        // An item with a sprite must come from a SpriteRenderer, because the cast below is
        // unchecked.
        if (item.sprite) {
            // Sprites: the quad sized and moved to the sprite's pivot, unlit, see-through.
            const auto& sr = static_cast<const SpriteRenderer&>(renderer);
            const Sprite& sprite = *item.sprite;
            const Vec2 size = sr.drawSize();
            const Vec2 pivot = sprite.pivot();
            // The scale acts first, then the move, so a flip mirrors the quad about its own centre
            // and not about the pivot. With size (2, 1) and pivot (0, 0) the centre moves to (1,
            // 0.5), and the sprite spans 0 to 2 and 0 to 1, flipped or not.
            model = glm::scale(glm::translate(item.localToWorld,
                                              Vec3((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f)),
                               Vec3(size.x * (sr.flipX ? -1.0f : 1.0f), size.y * (sr.flipY ? -1.0f : 1.0f), 1.0f));
            inst.color = sr.color * (material ? material->color() : Color(1.0f));
            texture = sprite.texture().get();
            // Without a known texture size the rectangle cannot be turned into fractions, and the
            // sprite keeps the full 0 to 1 range set above.
            if (texture && texture->width() > 0 && texture->height() > 0) {
                const TextureRect& rect = sprite.rect();
                const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
                // A 64 × 32 rectangle at (128, 0) in a 256 × 256 texture gives scale (0.25, 0.125)
                // and offset (0.5, 0).
                inst.uvST = Vec4(rect.width / tw, rect.height / th, rect.x / tw, rect.y / th);
            }
            mesh = quad;
            transparent = true;
            isSprite = true;
        } else {
            if (!mesh) continue;
            model = item.localToWorld;
            // The || binds before the ?:, so the colour is resolved when either the block or a
            // material can supply one, and white is used when neither can.
            inst.color = renderer.propertyBlock().HasProperty(Material::kColorId) || material
                             ? renderer.ResolveColor(Material::kColorId)
                             : Color(1.0f);
            // The texture stays alive with its material or block after the temporary goes.
            texture = renderer.ResolveTexture(Material::kMainTexId).get();
            if (material) {
                const Vec2 scale = material->mainTextureScale(), offset = material->mainTextureOffset();
                inst.uvST = Vec4(scale, offset);
                const std::string& shader = material->shaderName();
                transparent = Contains(shader, "Fade") || Contains(shader, "Transparent");
            }
            // The small margin keeps an alpha that rounding left just under 1, such as 0.9995, in
            // the opaque pass.
            transparent = transparent || inst.color.a < 0.999f;
        }
        // Invisible items are dropped before the frustum test, so they do not count as culled.
        if (inst.color.a <= 0.0f) continue;

        // Cull with the mesh's bounding sphere.
        const Bounds& b = mesh->bounds();
        const Vec3 centre = Vec3(model * Vec4(b.center, 1.0f));
        // The columns of the matrix are the scaled axes; the longest one sizes the sphere, so a
        // scale of (1, 3, 1) triples the radius.
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        // Scaled to nothing (a part shown and hidden by its size): nothing to draw.
        if (scale <= 0.0f) continue;
        if (!SphereVisible(planes, centre, glm::length(b.extents) * scale)) {
            ++stats_.culled;
            continue;
        }
        // Measured along the view direction and not as straight distance, so objects in a plane
        // parallel to the screen share one depth.
        const float depth = glm::dot(centre - view.position, forward);
        // Shapes a few pixels tall are drawn with fewer triangles: on a software renderer far
        // small shapes' vertices cost more than their pixels.
        const float radius = glm::length(b.extents) * scale;
        // Projected radius in pixels. With projection[1][1] = 1.732, a viewport 1080 pixels high,
        // radius 0.5 and depth 50 this is 0.5 × 1.732 × 540 / 50, about 9.4. An orthographic
        // projection has 1 in [3][3], where size does not depend on depth; for perspective the
        // floor on depth avoids a division by zero.
        const float pixels = radius * view.projection[1][1] * 0.5f * static_cast<float>(surfaceHeight_) /
                             (view.projection[3][3] > 0.5f ? 1.0f : std::max(depth, 1e-3f));
        mesh = LowDetail(mesh, pixels);
        // glm indexes by column, so transposing makes rows[0] to rows[2] the matrix rows that
        // Instance holds; the constant fourth row is dropped.
        const glm::mat4 rows = glm::transpose(model);
        inst.model0 = rows[0];
        inst.model1 = rows[1];
        inst.model2 = rows[2];
        // A negative determinant means the transform turns the shape inside out. One flipped axis
        // does that, two cancel out.
        const float det = glm::determinant(glm::mat3(model));

        DrawKey key;
        key.mesh = mesh;
        key.texture = texture;
        key.meshSerial = mesh->serial();
        key.depth = depth;
        key.sortingOrder = item.sortingOrder;
        // The index this instance is about to get; both lists must be pushed together for it to
        // hold.
        key.instance = static_cast<std::uint32_t>(instances_.size());
        key.transparent = transparent;
        key.mirrored = det < 0.0f;
        key.sprite = isSprite;
        keys_.push_back(key);
        instances_.push_back(inst);
    }

    // Opaque keys come first, ordered by the same fields DrawBatches splits on, so that equal ones
    // end up side by side. See-through keys follow by sortingOrder and then far to near, since
    // blending needs the farther surface first. The instance index settles ties: std::sort is not
    // stable, and equal keys could otherwise swap places between frames and flicker.
    std::sort(keys_.begin(), keys_.end(), [](const DrawKey& a, const DrawKey& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.depth != b.depth) return a.depth > b.depth;  // far first
            return a.instance < b.instance;
        }
        if (a.meshSerial != b.meshSerial) return a.meshSerial < b.meshSerial;
        if (a.texture != b.texture) return std::less<const Texture*>()(a.texture, b.texture);
        if (a.mirrored != b.mirrored) return b.mirrored;
        if (a.sprite != b.sprite) return b.sprite;
        // Near first within a batch, so hidden pixels fail the depth test before shading.
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.instance < b.instance;
    });
}

void GlFrameRenderer::SetFog(const GlShaderProgram& program, const DrawList& list) const {
    glUniform1i(program.Uniform("uFogMode"), FogModeIndex(list));
    glUniform3fv(program.Uniform("uFogColor"), 1, &list.fogColor[0]);
    glUniform3f(program.Uniform("uFogParams"), list.fogDensity, list.fogStartDistance, list.fogEndDistance);
}

// Keeps the first kMaxLights lights of each kind in list order and passes over the rest. Colours
// are stored already multiplied by intensity.
void GlFrameRenderer::GatherLights(const CameraView& view, const DrawList& list) {
    LightSet& l = lights_;
    l = LightSet();
    for (const LightItem& light : list.lights) {
        const Vec3 c = Vec3(light.color) * light.intensity;
        if (light.type == LightType::Directional && l.directional < kMaxLights) {
            l.dirs[l.directional] = glm::normalize(light.direction);
            l.dirColors[l.directional++] = c;
        } else if (light.type != LightType::Directional && l.point < kMaxLights) {
            l.points[l.point] = Vec4(light.position, light.range);
            l.pointColors[l.point++] = c;
        }
    }
    l.ambient = Vec3(list.ambientLight);
    // Borrowed from the caller of Draw, so it may be used during this camera's passes and no
    // later.
    l.list = &list;
    l.cameraPosition = view.position;
    // Makes the per-pass uniforms of the lit programs out of date, so UseLit sends them again on
    // first use.
    ++cameraPass_;
}

// Numbers the lit variants without gaps, textured changing fastest, then fog, directional and
// point counts. With four lights of each kind at most, a textured and fogged variant with all of
// them is ((4 × 5 + 4) × 2 + 1) × 2 + 1 = 99, the highest index. BuildLit undoes this, so the two
// must change together.
int GlFrameRenderer::LitIndex(bool textured, bool fog, int directional, int point) {
    return ((point * (kMaxLights + 1) + directional) * 2 + (fog ? 1 : 0)) * 2 + (textured ? 1 : 0);
}

bool GlFrameRenderer::BuildLit(int index, std::string& error) {
    // The inverse of LitIndex: 99 gives textured (99 % 2), fog (49 % 2), and from 99 / 4 = 24 the
    // directional count 24 % 5 = 4 and the point count 24 / 5 = 4.
    const bool textured = index % 2 != 0, fog = index / 2 % 2 != 0;
    const int directional = index / 4 % (kMaxLights + 1), point = index / 4 / (kMaxLights + 1);
    GlShaderProgram& lit = lit_[index];
    if (!lit.Build("lit", dialect_, glsl::LitVariant(glsl::kLitVertex, textured, fog, directional, point),
                   glsl::LitVariant(glsl::kLitFragment, textured, fog, directional, point), error))
        return false;
    // A sampler's unit stays with the program, so setting it once after linking is enough;
    // DrawBatches binds its textures to unit 0.
    if (textured) {
        glUseProgram(lit.id());
        glUniform1i(lit.Uniform("uMainTex"), 0);
    }
    return true;
}

// Makes the variant current, building it on first use, and sends the camera's uniforms once per
// camera pass. Null means the variant cannot be built, and the caller must skip its batch.
const GlShaderProgram* GlFrameRenderer::UseLit(int index) {
    GlShaderProgram& lit = lit_[index];
    if (!lit.id()) {
        // Remembered so that a variant that fails is not compiled and logged again for each batch
        // of each frame.
        if (litFailed_[index]) return nullptr;
        std::string error;
        if (!BuildLit(index, error)) {
            Log::Error(error + "; what it draws is left out");
            litFailed_[index] = true;
            return nullptr;
        }
    }
    glUseProgram(lit.id());
    if (litPass_[index] == cameraPass_) return &lit;
    // First use in this camera's pass: its view and lights.
    litPass_[index] = cameraPass_;
    const LightSet& l = lights_;
    glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
    // A variant built for no lights of a kind needs no arrays for them, and sending zero elements
    // would have no effect.
    if (l.directional) {
        glUniform3fv(lit.Uniform("uDirectionalDir"), l.directional, &l.dirs[0][0]);
        glUniform3fv(lit.Uniform("uDirectionalColor"), l.directional, &l.dirColors[0][0]);
    }
    if (l.point) {
        glUniform4fv(lit.Uniform("uPointPosition"), l.point, &l.points[0][0]);
        glUniform3fv(lit.Uniform("uPointColor"), l.point, &l.pointColors[0][0]);
    }
    if (l.list->fog) {
        glUniform3fv(lit.Uniform("uCameraPosition"), 1, &l.cameraPosition[0]);
        SetFog(lit, *l.list);
    }
    return &lit;
}

// Draws keys_[first, end) as runs of keys that agree in mesh, texture, mirroring and kind. Blend
// state and depth writes are the caller's; face culling is chosen here for each batch.
void GlFrameRenderer::DrawBatches(std::size_t first, std::size_t end) {
    if (first >= end) return;
    // The instances in draw order, one upload for the whole pass.
    ordered_.clear();
    for (std::size_t i = first; i < end; ++i) ordered_.push_back(instances_[keys_[i].instance]);
    Upload(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, ordered_.data(), ordered_.size() * sizeof(Instance));
    glActiveTexture(GL_TEXTURE0);

    std::size_t batchStart = first;
    // In the opaque pass the sort has brought like keys together. In the see-through pass only
    // keys that already follow each other share a batch, so the order a, b, a takes three draws
    // and stays correct for blending.
    while (batchStart < end) {
        const DrawKey& head = keys_[batchStart];
        std::size_t batchEnd = batchStart + 1;
        while (batchEnd < end && keys_[batchEnd].mesh == head.mesh && keys_[batchEnd].texture == head.texture &&
               keys_[batchEnd].mirrored == head.mirrored && keys_[batchEnd].sprite == head.sprite)
            ++batchEnd;

        // A texture that cannot be had is drawn as plain colour, as white would look. Sprites
        // are unlit: no lights, white ambient.
        const GLuint texture = head.texture ? TextureName(head.texture) : 0;
        const bool fog = lights_.list->fog;
        // A sprite uses the variant without lights, which together with the white ambient below
        // leaves its colour unchanged; fog still applies to it.
        const int index = head.sprite ? LitIndex(texture != 0, fog, 0, 0)
                                      : LitIndex(texture != 0, fog, lights_.directional, lights_.point);
        const GlShaderProgram* program = UseLit(index);
        if (!program) {
            batchStart = batchEnd;
            continue;
        }
        if (texture) glBindTexture(GL_TEXTURE_2D, texture);
        // Sent for each batch and not once per pass, because in a scene without lights sprites and
        // meshes share the same variant but need different ambient colours.
        const Vec3 ambient = head.sprite ? Vec3(1.0f) : lights_.ambient;
        glUniform3fv(program->Uniform("uAmbient"), 1, &ambient[0]);
        // A flipped sprite winds the other way, so culling would make it vanish.
        if (head.sprite) glDisable(GL_CULL_FACE);
        else {
            glEnable(GL_CULL_FACE);
            glCullFace(head.mirrored ? GL_FRONT : GL_BACK);
        }

        const Mesh& source = *head.mesh;
        const std::size_t count = batchEnd - batchStart;
        // ordered_ starts at this pass's first key, so positions in it are relative: in a pass
        // over keys 10 to 20, the batch starting at key 13 begins at instance 3.
        const std::size_t from = batchStart - first;
        // Worth it for many copies of a small mesh. A normal is read for every vertex in
        // DrawMerged, hence the test that the counts match. Mirrored copies still wind the other
        // way once in world space, so the culling chosen above suits both paths.
        if (count >= kMergeInstances && source.vertices.size() <= kMergeVertices &&
            source.normals.size() == source.vertices.size()) {
            // Normals are turned on the CPU, mirrored ones included.
            glUniform1f(program->Uniform("uNormalSign"), 1.0f);
            DrawMerged(source, from, from + count);
        } else {
            glUniform1f(program->Uniform("uNormalSign"), head.mirrored ? -1.0f : 1.0f);
            const GlMeshBuffer& mesh = MeshBuffer(source);
            glBindVertexArray(mesh.vertexArray());
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            // OpenGL 3.3 and ES 3.0 have no draw call that starts at a given instance, so the
            // attribute pointers are moved to the batch's first instance instead. They have to be
            // set again for each batch.
            const std::size_t base = from * sizeof(Instance);
            auto attribute = [base](GLuint loc, GLint size, std::size_t offset) {
                glEnableVertexAttribArray(loc);
                glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<const void*>(base + offset));
                glVertexAttribDivisor(loc, 1);
            };
            attribute(3, 4, offsetof(Instance, model0));
            attribute(4, 4, offsetof(Instance, model1));
            attribute(5, 4, offsetof(Instance, model2));
            attribute(6, 4, offsetof(Instance, color));
            attribute(7, 4, offsetof(Instance, uvST));
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(count));
        }
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(count);
        // Counts the mesh really drawn, so a low-detail twin adds its own smaller number.
        stats_.triangles += static_cast<long>(count) * source.triangleCount();
        batchStart = batchEnd;
    }
    glCullFace(GL_BACK);
}

// Writes instances [first, end) of ordered_ into one world-space mesh and draws it with the same
// shader as the instanced path. Attributes 3 to 7 are not enabled in mergedVao_, so the shader
// reads the constant values set before the draw; those belong to the context and not to the vertex
// array. The caller has the program, texture and culling set.
void GlFrameRenderer::DrawMerged(const Mesh& mesh, std::size_t first, std::size_t end) {
    const std::size_t n = mesh.vertices.size();
    const bool hasUv = mesh.uv.size() == n, hasColors = mesh.colors.size() == n;
    mergedVertices_.clear();
    mergedIndices_.clear();
    for (std::size_t i = first; i < end; ++i) {
        const Instance& inst = ordered_[i];
        // The Instance holds rows, and the glm constructor takes columns, so the transpose brings
        // back the upper 3 × 3 part of the model matrix.
        const glm::mat3 linear = glm::transpose(glm::mat3(Vec3(inst.model0), Vec3(inst.model1), Vec3(inst.model2)));
        const Vec3 move(inst.model0.w, inst.model1.w, inst.model2.w);
        // Normals need the inverse transpose to stay perpendicular under uneven scale: a stretch
        // of (2, 1, 1) scales them by (0.5, 1, 1). A matrix flattened to nearly zero volume has no
        // usable inverse, so the plain one stands in.
        const glm::mat3 normal =
            std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
        // The vertex number this copy starts at. For a mesh of 24 vertices the second copy has
        // base 24, so its index 5 becomes 29.
        const auto base = static_cast<std::uint32_t>(mergedVertices_.size() / kMergedFloats);
        for (std::size_t v = 0; v < n; ++v) {
            const Vec3 p = linear * mesh.vertices[v] + move;
            const Vec3 nrm = normal * mesh.normals[v];
            const Vec2 uv = (hasUv ? mesh.uv[v] : Vec2(0.0f)) * Vec2(inst.uvST) + Vec2(inst.uvST.z, inst.uvST.w);
            const Color c = inst.color * (hasColors ? mesh.colors[v] : Color(1.0f));
            mergedVertices_.insert(mergedVertices_.end(),
                                   {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
        }
        for (const std::uint32_t index : mesh.indices) mergedIndices_.push_back(base + index);
    }
    // Bound before the uploads because binding an index buffer changes the current vertex array;
    // with another one bound, that one would lose its own indices.
    glBindVertexArray(mergedVao_);
    Upload(GL_ARRAY_BUFFER, mergedVertexBuffer_, mergedVertexCapacity_, mergedVertices_.data(),
           mergedVertices_.size() * sizeof(float));
    Upload(GL_ELEMENT_ARRAY_BUFFER, mergedIndexBuffer_, mergedIndexCapacity_, mergedIndices_.data(),
           mergedIndices_.size() * sizeof(std::uint32_t));
    // The per-instance inputs, constant: no move, white, the texture as it is.
    glVertexAttrib4f(3, 1.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(4, 0.0f, 1.0f, 0.0f, 0.0f);
    glVertexAttrib4f(5, 0.0f, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(6, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(7, 1.0f, 1.0f, 0.0f, 0.0f);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mergedIndices_.size()), GL_UNSIGNED_INT, nullptr);
}

// Gathers the particles of all systems this camera sees into one buffer and draws them in a single
// instanced call. Blending on and depth writes off are inherited from the see-through pass.
void GlFrameRenderer::DrawParticles(const CameraView& view) {
    if (!particles_) return;
    particleData_.clear();
    for (const auto& handle : particles_->particleSystems()) {
        const ParticleSystem* system = handle.Get();
        // The handle can yield null, so it is tested before the system is used.
        if (!system || !system->isActiveAndEnabled() || system->particleCount() == 0) continue;
        const int layer = system->gameObject().layer();
        if (layer >= 0 && layer < 32 && !(view.cullingMask & (1u << layer))) continue;
        const bool local = system->simulationSpace == ParticleSystemSimulationSpace::Local;
        // Particles simulated in local space follow their object and need its matrix; the others
        // already hold world positions.
        const Mat4 toWorld = local ? system->transform().localToWorldMatrix() : Mat4(1.0f);
        for (const Particle& p : system->particles()) {
            const Vec3 world = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
            particleData_.push_back(Vec4(world, p.size));
            particleData_.push_back(p.color);
        }
    }
    if (particleData_.empty()) return;
    Upload(GL_ARRAY_BUFFER, particleBuffer_, particleCapacity_, particleData_.data(), particleData_.size() * sizeof(Vec4));
    glUseProgram(particle_.id());
    glUniformMatrix4fv(particle_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
    // The first two rows of the view matrix are the camera's right and up axes in the world; quads
    // spread along them face the camera.
    const Vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
    const Vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
    glUniform3fv(particle_.Uniform("uCameraRight"), 1, &right[0]);
    glUniform3fv(particle_.Uniform("uCameraUp"), 1, &up[0]);
    glUniform3fv(particle_.Uniform("uCameraPosition"), 1, &view.position[0]);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    // Two Vec4 were pushed per particle.
    const auto count = static_cast<GLsizei>(particleData_.size() / 2);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    ++stats_.drawCalls;
    stats_.particles += count;
}

// Chooses the mesh to draw for a projected radius in pixels, returning the given one when it is
// large enough or nothing cheaper serves. The result may point into coarse_, which is why eviction
// waits until the frame's drawing is over.
const Mesh* GlFrameRenderer::LowDetail(const Mesh* mesh, float pixels) {
    if (pixels >= kLowDetailPixels) return mesh;
    // Built-in round shapes are recognised by address and have ready-made twins, so they switch at
    // a larger size than meshes that go through the simplifier.
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder})
        if (mesh == Mesh::Primitive(type).get()) return Mesh::Primitive(type, PrimitiveDetail::Low).get();
    if (pixels >= kCoarsePixels || mesh->triangleCount() < kCoarseTriangles) return mesh;
    CoarseEntry& entry = coarse_[mesh];
    entry.lastUsed = frame_;
    if (entry.serial != mesh->serial()) {
        entry.serial = mesh->serial();
        auto twin = std::make_unique<Mesh>(MeshSimplifier::Simplify(*mesh, mesh->triangleCount() / 4, kCoarseError));
        // A mesh of 400 triangles asks for 100 and accepts up to 266, since 266 × 3 = 798 is
        // within 800. The simplifier may stop short of its target because of the error limit.
        const bool saves = twin->triangleCount() > 0 && twin->triangleCount() * 3 <= mesh->triangleCount() * 2;
        // A rejected twin is stored as null under the same serial, so the simplifier does not run
        // again for this mesh each frame.
        entry.twin = saves ? std::move(twin) : nullptr;
    }
    return entry.twin ? entry.twin.get() : mesh;
}

// Uploads the mesh on first use, or again when the serial shows that the entry was made from
// something else. Each call renews the stamp that keeps the buffer from eviction.
const GlMeshBuffer& GlFrameRenderer::MeshBuffer(const Mesh& mesh) {
    MeshEntry& entry = meshes_[&mesh];
    if (entry.serial != mesh.serial()) {
        entry.buffer = GlMeshBuffer(mesh);
        entry.serial = mesh.serial();
    }
    entry.lastUsed = frame_;
    return entry.buffer;
}

// Gives the OpenGL name for a texture, uploading it on first use; 0 means it has no picture, and
// DrawBatches then takes the untextured variant. A render texture has a name once a camera has set
// up its target, and it bypasses the cache.
GLuint GlFrameRenderer::TextureName(const Texture* texture) {
    if (texture->isRenderTarget()) {
        const auto it = targets_.find(texture);
        return it != targets_.end() && it->second ? it->second->colorTexture() : 0;
    }
    auto [it, added] = textures_.try_emplace(texture);
    TextureEntry& entry = it->second;
    entry.lastUsed = frame_;
    if (!added && entry.serial == texture->serial()) return entry.name;
    if (entry.name) glDeleteTextures(1, &entry.name);  // a freed texture's address, reused
    entry.name = 0;
    entry.serial = texture->serial();
    // Pictures made in memory come with their pixels; the others are read from their file.
    int w = texture->width(), h = texture->height();
    // Declared out here because `pixels` may point into it until the rows are copied below.
    std::optional<DecodedImage> loaded;
    std::string why = "no pixels and no file";
    const std::uint8_t* pixels = texture->pixels().empty() ? nullptr : texture->pixels().data();
    if (!pixels && !texture->path().empty()) {
        loaded = ImageDecoder::DecodeFile(texture->path(), &why);
        if (loaded) {
            // The size found in the file replaces the declared one, as the row arithmetic below
            // must match the decoded bytes.
            w = loaded->width;
            h = loaded->height;
            pixels = loaded->rgba.data();
        }
    }
    if (!pixels) {
        Log::Warning("texture '" + texture->name() + "' cannot be read from '" + texture->path() + "' (" + why +
                     "); drawn white");
        return entry.name;  // 0: drawn with the white texture, and not retried every frame
    }
    // Image files start at the top row; textures here start at the bottom.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Row 0 goes to row h - 1: in a picture three rows high, rows 0, 1, 2 land at 2, 1, 0.
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.data() + static_cast<std::size_t>(h - 1 - y) * row, pixels + static_cast<std::size_t>(y) * row, row);
    // The wrap mode is read at upload, so a change made later does not reach a texture already in
    // the cache.
    entry.name = MakeTexture(w, h, flipped.data(), texture->wrapMode == TextureWrapMode::Repeat);
    return entry.name;
}

// Asking counts as use and renews the stamp. A caller should ask again whenever it draws instead
// of keeping the name, which eviction may delete.
GLuint GlFrameRenderer::NativeTexture(const Texture& texture) { return TextureName(&texture); }

// Frees what has not been used for more than kEvictAfterFrames frames. As this runs at multiples
// of 60, an entry last used in frame 1 survives frame 600 (599 frames old) and goes in frame 660.
void GlFrameRenderer::EvictUnused() {
    std::erase_if(meshes_, [this](const auto& e) { return frame_ - e.second.lastUsed > kEvictAfterFrames; });
    std::erase_if(coarse_, [this](const auto& e) { return frame_ - e.second.lastUsed > kEvictAfterFrames; });
    std::erase_if(textures_, [this](const auto& e) {
        if (frame_ - e.second.lastUsed <= kEvictAfterFrames) return false;
        // The entry holds a plain OpenGL name, so erasing it would not free the texture; a name of
        // 0 marks a failed load, which is tried anew if the texture is drawn again.
        if (e.second.name) glDeleteTextures(1, &e.second.name);
        return true;
    });
}

// Copies the back buffer into `rgba` with the top row first. On failure `rgba` keeps its old
// contents, though `width` and `height` have already been set.
bool GlFrameRenderer::ReadScreen(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    width = screenWidth_;
    height = screenHeight_;
    if (width <= 0 || height <= 0) return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (!CheckGlErrors("screen read")) return false;
    rgba.resize(bottomUp.size());
    // glReadPixels delivers the bottom row first, so the rows are copied in reverse.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    return true;
}

}  // namespace engine
