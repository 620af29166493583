/*
 * Records the sizes of the last list drawn and counts a frame only when EndFrame follows a
 * BeginFrame, so a repeated EndFrame adds nothing.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/DrawList.h"

namespace engine {

void NullRenderBackend::BeginFrame() { inFrame_ = true; }

void NullRenderBackend::Draw(const DrawList& list) {
    lastItems_ = static_cast<int>(list.items.size());
    lastCameras_ = static_cast<int>(list.cameras.size());
}

void NullRenderBackend::EndFrame() {
    if (inFrame_) ++frames_;
    inFrame_ = false;
}

}  // namespace engine
