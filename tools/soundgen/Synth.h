#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// A tiny synthesiser: float buffers at one sample rate, built from oscillators, noise,
// envelopes and filters. Everything is a pure function of its arguments, so the clips are the
// same bytes on every run. Effects are made at kEffectsRate, music at kMusicRate.
class Synth {
public:
    static constexpr int kEffectsRate = 22050;
    static constexpr int kMusicRate = 44100;
    using Buffer = std::vector<float>;

    enum class Wave { Sine, Square, Saw, Triangle, Noise };

    // One voice: `wave` from `startHz` gliding to `endHz` over `seconds`, shaped by an attack
    // and an exponential decay (`decay` seconds to fall to about a third).
    struct Tone {
        Wave wave = Wave::Sine;
        float startHz = 440.0f;
        float endHz = 440.0f;
        float seconds = 0.2f;
        float attack = 0.005f;
        float decay = 0.1f;
        float volume = 0.5f;
        float vibratoHz = 0.0f;  // pitch wobble, ±3 %
        float release = 0.0f;    // seconds of fade at the end (no click when a held note stops)
    };

    explicit Synth(int rate) : rate_(rate) {}
    int rate() const { return rate_; }

    Buffer Silence(float seconds) const;
    Buffer Render(const Tone& tone, std::uint32_t seed = 1) const;
    // Adds `b` into `a` starting `at` seconds in, growing `a` as needed.
    void Mix(Buffer& a, const Buffer& b, float at = 0.0f, float gain = 1.0f) const;
    // A one-pole low-pass filter (softens noise into thuds and rumbles, darkens pads).
    void LowPass(Buffer& b, float cutoffHz) const;
    // Fades both ends over `seconds` so a loop or a one-shot never clicks.
    void FadeEnds(Buffer& b, float seconds) const;
    // The same sound `ratio` times higher and shorter (linear resampling).
    static Buffer Pitched(const Buffer& b, float ratio);
    // Scales the peak to `peak`.
    static void Normalize(Buffer& b, float peak = 0.8f);

    // The frequency of a note, semitones from A4 (0 = 440 Hz).
    static float Note(int semitones);

private:
    int rate_;
};

}  // namespace soundgen
