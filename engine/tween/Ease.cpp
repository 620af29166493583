/*
 * Maps a tween's progress t to an eased value by evaluating one closed formula per ease, with no
 * state kept between calls. Shared helpers cover the power, bounce and elastic families, and the
 * in and in-out bounces are built from the out bounce. Back and elastic curves can leave the range
 * 0 to 1 on the way, so callers must not count on a bounded result.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDefaultOvershoot = 1.70158f;

// Four parabolas with low points at 0, 0.75, 0.9375 and 0.984375. Since n is d squared, each piece
// meets the next at exactly 1. For t = 0.5 the second piece applies: 7.5625 * (0.5 - 1.5 / 2.75)^2
// + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPower(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPower(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
float InOutPower(float t, int n) {
    const float k = static_cast<float>(n);
    return t < 0.5f ? std::pow(2.0f, k - 1.0f) * std::pow(t, k) : 1.0f - std::pow(-2.0f * t + 2.0f, k) / 2.0f;
}

// Phase shift that makes the spring start from rest for an amplitude of at least 1.
float ElasticShift(float amplitude, float period) {
    // The branches agree at amplitude 1, where asin(1) is a quarter turn; the first also keeps the
    // asin argument from exceeding 1. Amplitude 2 gives period / 12.
    return amplitude <= 1.0f ? period / 4.0f : period / (2.0f * kPi) * std::asin(1.0f / amplitude);
}
}  // namespace

// Back eases read param as overshoot, elastic eases as amplitude; the others ignore it.
float EvaluateEase(Ease ease, float t, float param, float period) {
    // Pins both ends exactly, which the formulas alone would not: InExpo at 0 would give 2^-10.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = param > 0.0f ? param : kDefaultOvershoot;
    // An amplitude below 1 could not reach the end values, so 0.5 is raised to 1.
    const float amplitude = param > 0.0f ? std::max(param, 1.0f) : 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        // Negative until t = s / (s + 1), about 0.63 with the default overshoot.
        case Ease::InBack: return (s + 1.0f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Each half is scaled by one half, so a larger overshoot keeps the dip near 10
            // percent.
            const float c = s * 1.525f;
            const float u = 2.0f * t;
            return t < 0.5f ? (u * u * ((c + 1.0f) * u - c)) / 2.0f
                            : ((u - 2.0f) * (u - 2.0f) * ((c + 1.0f) * (u - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: {
            const float p = period > 0.0f ? period : 0.3f;
            const float u = t - 1.0f;
            return -(amplitude * std::pow(2.0f, 10.0f * u) * std::sin((u - ElasticShift(amplitude, p)) * 2.0f * kPi / p));
        }
        case Ease::OutElastic: {
            const float p = period > 0.0f ? period : 0.3f;
            return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - ElasticShift(amplitude, p)) * 2.0f * kPi / p) +
                   1.0f;
        }
        case Ease::InOutElastic: {
            // u runs at twice the speed of t, so a period of 0.45 spans 0.225 of the tween.
            const float p = period > 0.0f ? period : 0.45f;
            const float shift = ElasticShift(amplitude, p);
            const float u = 2.0f * t - 1.0f;
            const float wave = std::sin((u - shift) * 2.0f * kPi / p);
            return u < 0.0f ? -0.5f * amplitude * std::pow(2.0f, 10.0f * u) * wave
                            : 0.5f * amplitude * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
        }
        // Flips time and value, so the small bounces come first.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // An ease value that matches no case behaves as linear.
    return t;
}

}  // namespace engine
