/*
 * Turns tone descriptions into float samples and reshapes them. Render sizes its output with
 * Silence, then takes each sample from a running phase and multiplies the envelopes in. Mix,
 * LowPass, FadeEnds and Normalize change a buffer in place, while Pitched returns a new one.
 * Seconds and hertz become samples through rate_, and a buffer doesn't carry its rate, so buffers
 * made at different rates must not be mixed.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr double kTau = 6.283185307179586;

// A small fixed generator for noise: the same numbers everywhere.
struct Noise {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits over 2 to the 23rd run from 0 to just under 2, so the result lies from
        // -1 to just under 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};


}  // namespace

Synth::Buffer Synth::Silence(float seconds) const {
    return Buffer(static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate_)), 0.0f);
}

Synth::Buffer Synth::Render(const Tone& t, std::uint32_t seed) const {
    const double rate = rate_;
    Buffer out = Silence(t.seconds);
    Noise noise{seed};
    double phase = 0.0;
    float held = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double time = static_cast<double>(i) / rate;
        const double along = t.seconds > 0 ? time / t.seconds : 0.0;
        // The glide is even in pitch, not in hertz: 300 to 1200 Hz passes 600 halfway. Both
        // frequencies must be above 0.
        double hz = t.startHz * std::pow(static_cast<double>(t.endHz) / t.startHz, along);
        if (t.vibratoHz > 0) hz *= 1.0 + 0.03 * std::sin(kTau * t.vibratoHz * time);
        const double previous = phase;
        // Summing the phase keeps the wave unbroken while the pitch moves; its wrap past 1 is what
        // tells the noise case to draw a new value.
        phase = std::fmod(phase + hz / rate, 1.0);
        float v = 0.0f;
        switch (t.wave) {
            case Wave::Sine: v = static_cast<float>(std::sin(kTau * phase)); break;
            case Wave::Square: v = phase < 0.5 ? 0.6f : -0.6f; break;
            case Wave::Saw: v = static_cast<float>(2.0 * phase - 1.0) * 0.6f; break;
            case Wave::Triangle: v = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase); break;
            case Wave::Noise:
                // A new random value each period: the pitch colours the noise.
                if (phase < previous) held = noise.Next();
                v = held;
                break;
        }
        const double attack = t.attack > 0 ? std::min(1.0, time / t.attack) : 1.0;
        // The decay starts once the attack is over; a time of 0 switches its envelope off.
        const double decay = t.decay > 0 ? std::exp(-std::max(0.0, time - t.attack) / t.decay) : 1.0;
        const double left = t.seconds - time;
        const double release = t.release > 0 && left < t.release ? std::max(0.0, left / t.release) : 1.0;
        out[i] = static_cast<float>(v * attack * decay * release * t.volume);
    }
    return out;
}

void Synth::Mix(Buffer& a, const Buffer& b, float at, float gain) const {
    const auto start = static_cast<std::size_t>(std::max(0.0f, at) * static_cast<float>(rate_));
    // Grown before the loop so that the writes stay in range. `b` must be another buffer, or
    // growing `a` would lengthen it too.
    if (a.size() < start + b.size()) a.resize(start + b.size(), 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i) a[start + i] += b[i] * gain;
}

void Synth::LowPass(Buffer& b, float cutoffHz) const {
    // The share of the gap to the input closed at each sample: 900 Hz at a rate of 22050 gives
    // about 0.23.
    const float k = 1.0f - std::exp(-static_cast<float>(kTau) * cutoffHz / static_cast<float>(rate_));
    float y = 0.0f;
    for (float& x : b) x = y += k * (x - y);
}

void Synth::FadeEnds(Buffer& b, float seconds) const {
    // Capped at half the buffer so the two ramps never overlap; with n at 0 the loop and its
    // division are skipped.
    const auto n = std::min(b.size() / 2, static_cast<std::size_t>(seconds * static_cast<float>(rate_)));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

void Synth::Normalize(Buffer& b, float peak) {
    float top = 0.0f;
    for (float x : b) top = std::max(top, std::abs(x));
    // A silent buffer has no peak to divide by and stays as it is.
    if (top > 0.0f)
        for (float& x : b) x *= peak / top;
}

float Synth::Note(int semitones) { return static_cast<float>(440.0 * std::pow(2.0, semitones / 12.0)); }

Synth::Buffer Synth::Pitched(const Buffer& b, float ratio) {
    if (b.empty() || ratio <= 0.0f) return b;
    Buffer out(static_cast<std::size_t>(static_cast<double>(b.size()) / ratio));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double at = static_cast<double>(i) * ratio;
        const auto j = static_cast<std::size_t>(at);
        const float f = static_cast<float>(at - static_cast<double>(j));
        // Beyond the last sample the source counts as silence.
        const float next = j + 1 < b.size() ? b[j + 1] : 0.0f;
        out[i] = j < b.size() ? b[j] * (1.0f - f) + next * f : 0.0f;
    }
    return out;
}

}  // namespace soundgen
