#pragma once
#include <string>

#include "engine/window/WindowListener.h"

namespace engine {

// The full-window panel shown while a scene loads: a title and a progress bar.
class LoadingOverlay final : public WindowListener {
public:
    // Shows the panel with `progress` (0 … 1) until Hide.
    void Show(std::string label, float progress) {
        label_ = std::move(label);
        progress_ = progress;
        visible_ = true;
    }
    void Hide() { visible_ = false; }
    bool visible() const { return visible_; }

    void OnDrawUi() override;

private:
    std::string label_;
    float progress_ = 0.0f;
    bool visible_ = false;
};

}  // namespace engine
