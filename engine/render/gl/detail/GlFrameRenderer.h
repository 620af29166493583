#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/detail/GlApi.h"
#include "engine/render/gl/detail/GlMeshBuffer.h"
#include "engine/render/gl/detail/GlRenderTarget.h"
#include "engine/render/gl/detail/GlShaderProgram.h"
#include "engine/render/gl/detail/GlShaderSources.h"
#include "engine/render/gl/detail/GlTextRenderer.h"

namespace engine {

class AnimSystem;
class Mesh;
struct CameraView;
class Texture;

// What GlRenderBackend says, done.
// Needs a current OpenGL context (3.3 core, or ES 3.0 with `dialect`); make it with Create.
// GlRenderBackend is its face to the rest of the engine.
class GlFrameRenderer {
public:
    using FrameStats = GlRenderBackend::FrameStats;

    // Null with `error` when the context cannot run the shaders.
    static std::unique_ptr<GlFrameRenderer> Create(std::string& error, GlslDialect dialect = GlslDialect::Desktop330);
    ~GlFrameRenderer();

    // The default framebuffer's size in pixels (the window's drawable size).
    void SetScreenSize(int width, int height);
    // Where the particle systems to draw come from (may be null: no particles).
    void SetParticleSource(const AnimSystem* particles) { particles_ = particles; }
    void SetSkyGradient(const std::string& materialName, const Color& top, const Color& bottom) {
        skies_[materialName] = {top, bottom};
    }

    void BeginFrame();
    void Draw(const DrawList& list);
    void EndFrame();

    const FrameStats& lastFrameStats() const { return stats_; }

    // The screen as drawn so far this frame (call before the buffers are swapped): RGBA rows
    // from the top, `width` × `height`. False when the driver gives nothing back.
    bool ReadScreen(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    // The OpenGL texture name for a texture (loaded from its file on first use; a render
    // texture's colour buffer), for a UI drawing it; 0 when it cannot be had.
    GLuint NativeTexture(const Texture& texture);

private:
    struct Instance;
    struct DrawKey;
    struct MeshEntry {
        std::uint64_t serial = 0;
        GlMeshBuffer buffer;
        long lastUsed = 0;
    };
    struct CoarseEntry {
        std::uint64_t serial = 0;  // of the mesh the twin was made from
        std::unique_ptr<Mesh> twin;  // null: the mesh itself is drawn
        long lastUsed = 0;
    };
    struct TextureEntry {
        GLuint name = 0;
        long lastUsed = 0;
        std::uint64_t serial = 0;
    };

    GlFrameRenderer() = default;
    bool Init(std::string& error, GlslDialect dialect);
    void DrawCamera(const CameraView& view, const DrawList& list);
    void DrawSky(const CameraView& view, const DrawList& list);
    void CollectItems(const CameraView& view, const DrawList& list);
    void DrawBatches(std::size_t first, std::size_t end);
    // Instances first … end of ordered_, all of `mesh`, as one world-space mesh.
    void DrawMerged(const Mesh& mesh, std::size_t first, std::size_t end);
    void DrawParticles(const CameraView& view);
    void GatherLights(const CameraView& view, const DrawList& list);
    static int LitIndex(bool textured, bool fog, int directional, int point);
    bool BuildLit(int index, std::string& error);
    // Binds a lit variant, its camera's uniforms set; null when it does not build.
    const GlShaderProgram* UseLit(int index);
    void SetFog(const GlShaderProgram& program, const DrawList& list) const;
    const GlMeshBuffer& MeshBuffer(const Mesh& mesh);
    // What to draw for `mesh` when its bounding sphere is `pixels` in radius on screen: the
    // mesh, or a low-detail twin.
    const Mesh* LowDetail(const Mesh* mesh, float pixels);
    GLuint TextureName(const Texture* texture);
    void EvictUnused();

    // The lit program's variants (glsl::LitVariant): textured or not, fog or not, 0 … 4 lights
    // of each kind. Built when first drawn with.
    static constexpr int kLitVariants = 2 * 2 * (glsl::kMaxLights + 1) * (glsl::kMaxLights + 1);
    GlslDialect dialect_ = GlslDialect::Desktop330;
    GlShaderProgram lit_[kLitVariants];
    bool litFailed_[kLitVariants] = {};
    long litPass_[kLitVariants] = {};  // the camera pass whose view and lights each has
    long cameraPass_ = 0;
    // The camera being drawn: its lights (as many as the lit program takes) and settings.
    struct LightSet {
        Vec3 dirs[glsl::kMaxLights], dirColors[glsl::kMaxLights];
        Vec4 points[glsl::kMaxLights];
        Vec3 pointColors[glsl::kMaxLights];
        int directional = 0, point = 0;
        Vec3 ambient{0.0f};
        Vec3 cameraPosition{0.0f};
        const DrawList* list = nullptr;
    };
    LightSet lights_;
    GlShaderProgram sky_;
    GlShaderProgram particle_;
    GlTextRenderer text_;
    GLuint emptyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // bytes
    static constexpr int kMergedFloats = 12;  // position, normal, uv, colour
    GLuint mergedVao_ = 0;
    GLuint mergedVertexBuffer_ = 0;
    GLuint mergedIndexBuffer_ = 0;
    std::size_t mergedVertexCapacity_ = 0;  // bytes
    std::size_t mergedIndexCapacity_ = 0;   // bytes
    std::vector<float> mergedVertices_;
    std::vector<std::uint32_t> mergedIndices_;
    GLuint particleVao_ = 0;
    GLuint particleCorners_ = 0;
    GLuint particleBuffer_ = 0;
    std::size_t particleCapacity_ = 0;  // bytes

    int screenWidth_ = 0;
    int screenHeight_ = 0;
    const AnimSystem* particles_ = nullptr;
    long frame_ = 0;
    FrameStats stats_;

    struct SkyGradient {
        Color top, bottom;
    };
    std::unordered_map<std::string, SkyGradient> skies_;
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Mesh*, CoarseEntry> coarse_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    std::unordered_map<const Texture*, std::unique_ptr<GlRenderTarget>> targets_;
    // Per camera, reused: the visible items' keys and instance data, in draw order.
    std::vector<DrawKey> keys_;
    std::vector<Instance> instances_;
    std::vector<Instance> ordered_;
    std::vector<Vec4> particleData_;
    Mat4 viewProjection_{1.0f};
    int surfaceHeight_ = 0;  // of the camera being drawn, in pixels
};

}  // namespace engine
