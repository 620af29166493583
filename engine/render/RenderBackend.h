#pragma once

namespace engine {

struct DrawList;

// What draws a frame: the OpenGL client on a desktop, NullRenderBackend headless.
// The RenderSystem calls BeginFrame, Draw once with the whole frame, then EndFrame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False when Draw would not look at the list (headless): the system then collects nothing
    // and calls only BeginFrame and EndFrame.
    virtual bool wantsDrawList() const { return true; }
    virtual void BeginFrame() = 0;
    virtual void Draw(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
};

}  // namespace engine
