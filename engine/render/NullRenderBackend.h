#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing and asks for no draw list; counts frames (and what it was given, should a
// caller hand it a list), for headless runs and tests.
class NullRenderBackend final : public RenderBackend {
public:
    bool wantsDrawList() const override { return false; }
    void BeginFrame() override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;

    long frameCount() const { return frames_; }
    // Of the last Draw.
    int lastItemCount() const { return lastItems_; }
    int lastCameraCount() const { return lastCameras_; }

private:
    long frames_ = 0;
    int lastItems_ = 0;
    int lastCameras_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine
