#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class AnimSystem;
class GlFrameRenderer;
class Texture;

// The OpenGL 3.3 core drawing of a frame's draw list. Per camera (in depth order, into the
// screen or its RenderTexture, within its viewport rectangle): clear or sky, opaque meshes
// batched by mesh and texture and drawn instanced, then the see-through ones (fading
// materials, sprites) back to front, then particles as camera-facing discs, then the world
// texts facing the camera (see GlTextRenderer). Lighting: ambient
// plus up to four directional and four point lights; fog from the render settings. Meshes
// and textures are uploaded on first use and freed when unused for a while.
//
// Made to run well on a software renderer, where the vertex stage runs on one thread: things
// a few pixels across are drawn with low-detail twins (round shapes with fewer segments, models
// through MeshSimplifier), and many instances of a small mesh are drawn as one world-space mesh.
//
// The sky is a gradient: from the skybox material's "_TopColor", "_HorizonColor" and
// "_BottomColor", else from the gradient set for the material's name, else made from the
// camera's background colour.
// A renderer is drawn see-through when its colour's alpha is below 1 or its material's shader
// name contains "Fade" or "Transparent".
//
// The shaders are written to compile as GLSL ES 3.00 as well. Debug builds check for OpenGL
// errors after each pass.
class GlRenderBackend final : public RenderBackend {
public:
    struct FrameStats {
        int drawCalls = 0;
        int instances = 0;  // meshes and sprites drawn
        int culled = 0;     // left out: outside the camera's view
        long triangles = 0; // of the meshes and sprites drawn
        int particles = 0;
        int glyphs = 0;  // of the world texts
    };

    // Needs the window's OpenGL context current. Null with `error` when the context cannot
    // run the shaders.
    static std::unique_ptr<GlRenderBackend> Create(std::string& error);
    ~GlRenderBackend() override;

    // The screen's size in pixels (the window's drawable size).
    void SetScreenSize(int width, int height);
    // Where the particle systems to draw come from (null: no particles).
    void SetParticleSource(const AnimSystem* particles);
    // The sky drawn for skybox materials of this name that carry no colours of their own.
    void SetSkyGradient(const std::string& materialName, const Color& top, const Color& bottom);

    void BeginFrame() override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;

    // Waits until the driver has finished drawing (for measurements).
    void Finish();

    // Of the last frame, summed over its cameras.
    const FrameStats& lastFrameStats() const;

    // The screen as drawn so far this frame (call before the buffers are swapped): RGBA rows
    // from the top, `width` × `height`. False when the driver gives nothing back.
    bool ReadScreen(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    // The OpenGL texture name of a texture (loaded from its file on first use; a render
    // texture's colour buffer once a camera drew into it), for the UI to draw; 0 when there
    // is none.
    unsigned NativeTexture(const Texture& texture);

private:
    explicit GlRenderBackend(std::unique_ptr<GlFrameRenderer> renderer);
    std::unique_ptr<GlFrameRenderer> renderer_;
};

}  // namespace engine
