#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// A tiny synthesiser: mono float buffers at kRate, built from oscillators, noise, envelopes and
// a sequencer for the music. Everything is a pure function of its arguments, so the clips are
// the same bytes on every run.
class Synth {
public:
    static constexpr int kRate = 22050;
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
    };

    static Buffer Silence(float seconds);
    static Buffer Render(const Tone& tone, std::uint32_t seed = 1);
    // Adds `b` into `a` starting `at` seconds in, growing `a` as needed.
    static void Mix(Buffer& a, const Buffer& b, float at = 0.0f, float gain = 1.0f);
    // A one-pole low-pass filter (softens noise into thuds and rumbles).
    static void LowPass(Buffer& b, float cutoffHz);
    // Fades both ends over `seconds` so a loop or a one-shot never clicks.
    static void FadeEnds(Buffer& b, float seconds);
    // Scales the peak to `peak`.
    static void Normalize(Buffer& b, float peak = 0.8f);

    // The frequency of a note, semitones from A4 (0 = 440 Hz).
    static float Note(int semitones);

    // A 16-bit mono WAV file of the buffer.
    static std::string Wav(const Buffer& b);
};

}  // namespace soundgen
