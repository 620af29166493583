#pragma once
#include "engine/core/Math.h"

namespace engine {

// The one pointer of tap input (a mouse button or the first finger), in screen pixels. Sources
// call Press/Release/Move whenever events arrive; what game code reads is latched at the start
// of each frame, so a press and release within one frame still shows as a tap.
class Pointer {
public:
    // For sources.
    void Press(const Vec2& screenPosition);
    void Release(const Vec2& screenPosition);
    void Move(const Vec2& screenPosition) { position_ = screenPosition; }

    // This frame's state.
    bool pressedThisFrame() const { return pressedThisFrame_; }
    bool releasedThisFrame() const { return releasedThisFrame_; }
    bool held() const { return held_; }
    const Vec2& position() const { return position_; }

    // Latches the events since the last frame (the InputSystem calls it at frame start).
    void BeginFrame();

private:
    Vec2 position_{0.0f};
    bool down_ = false;  // as the source last said
    bool pendingPress_ = false;
    bool pendingRelease_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool held_ = false;
};

}  // namespace engine
