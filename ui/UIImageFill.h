#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

// A fill bar: sets an image's fill amount, at once or eased over a time.
class UIImageFill : public engine::Component {
public:
    engine::Handle<engine::Image> image;
    // The running fill animation, if any.
    engine::Tween tween;

    // percent in 0 … 1 (clamped); valueChangeTime in seconds of game time, 0 for at once. Any
    // running fill animation stops first.
    void SetValue(float percent, float valueChangeTime);
};
