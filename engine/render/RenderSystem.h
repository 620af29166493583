#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/HandleList.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Light;
class Renderer;
class TextMesh;

// Collects, at the end of each frame, the enabled renderers on active objects that have
// something to draw, the enabled texts that are not empty, the enabled cameras and lights and
// the render settings into a draw list, and hands it to the backend (NullRenderBackend until
// the client sets its own). A backend that wants no list (the null one) gets none and nothing
// is collected. The list's storage is reused, so a steady scene draws without allocating, and
// a renderer's world matrix is recomputed only when its transform moved.
class RenderSystem final : public SystemIn<SystemOrder::Render> {
public:
    RenderSystem();
    ~RenderSystem() override;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() const { return *backend_; }

    // The drawing surface in pixels; every camera takes it from then on.
    void SetScreenSize(int width, int height);

    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Light& light);
    void Unregister(Light& light);
    void Register(TextMesh& text);
    void Unregister(TextMesh& text);

    // The first enabled camera tagged "MainCamera", in the order cameras were enabled.
    Camera* mainCamera() const;

    // Fills `out` from the current scene (what EndFrame draws).
    void Collect(DrawList& out);
    // The list last handed to the backend (empty while the backend wants none).
    const DrawList& drawList() const { return list_; }

    void EndFrame();
    void Run(SystemOrder) override { EndFrame(); }
    // Drops the room kept for the renderers of a level that is gone.
    void Trim() override;

private:
    // Released entries go; the rest keep their order and learn their new slots.
    void CloseRendererGaps();

    std::unique_ptr<RenderBackend> backend_;
    // Renderers by the slot each keeps, so a level's thousands (un)register in constant time.
    std::vector<Handle<Renderer>> renderers_;
    bool rendererGaps_ = false;
    HandleList<Camera> cameras_;
    HandleList<Light> lights_;
    HandleList<TextMesh> texts_;
    DrawList list_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace engine
