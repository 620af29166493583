#pragma once
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A whole texture drawn as it is: a camera's render target (a live preview) or a video frame.
// Whoever produces the picture keeps the texture; the image shares it.
class RawImage final : public Graphic {
public:
    std::shared_ptr<const Texture> texture;
    // The part of the texture shown: x, y, width, height in 0 … 1 (v up).
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void AppendTo(UiDrawList& list, const UiPlacement& placement) const override;
};

}  // namespace engine
