#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing; counts what it was given, for headless runs and tests.
class NullRenderBackend final : public RenderBackend {
public:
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
