/*
 * Forwards the render backend interface to a GlFrameRenderer, which holds all drawing state; the
 * one direct OpenGL call is the wait in Finish. Create picks the shader dialect for the platform
 * and builds the renderer first, so a backend object exists only around a renderer that
 * initialised.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include "engine/render/gl/detail/GlApi.h"
#include "engine/render/gl/detail/GlFrameRenderer.h"

namespace engine {

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string& error) {
#ifdef __EMSCRIPTEN__
    auto renderer = GlFrameRenderer::Create(error, GlslDialect::Es300);
#else
    auto renderer = GlFrameRenderer::Create(error);
#endif
    if (!renderer) return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(renderer)));
}

GlRenderBackend::GlRenderBackend(std::unique_ptr<GlFrameRenderer> renderer) : renderer_(std::move(renderer)) {}
// Defaulted here because the header merely declares GlFrameRenderer, and unique_ptr needs the
// complete type to delete it.
GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::SetScreenSize(int width, int height) { renderer_->SetScreenSize(width, height); }
void GlRenderBackend::SetParticleSource(const AnimSystem* particles) { renderer_->SetParticleSource(particles); }
void GlRenderBackend::SetSkyGradient(const std::string& materialName, const Color& top, const Color& bottom) {
    renderer_->SetSkyGradient(materialName, top, bottom);
}
void GlRenderBackend::Finish() { glFinish(); }
void GlRenderBackend::BeginFrame() { renderer_->BeginFrame(); }
void GlRenderBackend::Draw(const DrawList& list) { renderer_->Draw(list); }
void GlRenderBackend::EndFrame() { renderer_->EndFrame(); }
const GlRenderBackend::FrameStats& GlRenderBackend::lastFrameStats() const { return renderer_->lastFrameStats(); }

bool GlRenderBackend::ReadScreen(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    return renderer_->ReadScreen(rgba, width, height);
}

unsigned GlRenderBackend::NativeTexture(const Texture& texture) { return renderer_->NativeTexture(texture); }

}  // namespace engine
