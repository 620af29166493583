#pragma once
#include <cstdint>

namespace engine {

// Easing curves for tweens: each maps 0 → 0 and 1 → 1. In eases start slowly, Out eases end
// slowly, InOut do both. Back overshoots, Elastic springs, Bounce bounces.
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased value of t (0 … 1; outside it the end values). `overshootOrAmplitude` is the Back
// overshoot (default 1.70158) or the Elastic amplitude (default 1); `period` the Elastic period
// (default 0.3, 0.45 for InOut). A negative or zero parameter means its default.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = -1.0f, float period = 0.0f);

}  // namespace engine
