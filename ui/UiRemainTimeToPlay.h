#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A small countdown ("MM:SS"), red and pulsing with the over-time sound in its last five
// seconds. The lobby shows it under the gift box while the box is closed.
class UiRemainTimeToPlay : public engine::Component {
public:
    static constexpr float kHurryBelow = 5.0f;

    engine::Handle<engine::Text> txtTime;
    engine::Handle<engine::Image> imgTimeRunner;
    float timeRemain = 0.0f;

    // Shows or hides the display, back in white.
    void ActiveUI(bool isActive);
    // Seconds left (negative reads as 0).
    void SetLayout(float time);
    void RunFxOverTime();
};
