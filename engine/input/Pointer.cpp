#include "engine/input/Pointer.h"

namespace engine {

void Pointer::Press(const Vec2& screenPosition) {
    position_ = screenPosition;
    if (down_) return;  // a repeated press without a release is not a new tap
    down_ = true;
    pendingPress_ = true;
}

void Pointer::Release(const Vec2& screenPosition) {
    position_ = screenPosition;
    if (!down_) return;
    down_ = false;
    pendingRelease_ = true;
}

void Pointer::BeginFrame() {
    pressedThisFrame_ = pendingPress_;
    releasedThisFrame_ = pendingRelease_;
    held_ = down_;
    pendingPress_ = pendingRelease_ = false;
}

}  // namespace engine
