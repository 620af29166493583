/*
 * Builds the game's clips in code and returns them by name. Small helpers turn a few numbers into
 * tones, rendered by Synth, and layer them with `Synth::Mix`: Song sequences melody, bass and
 * drums, Arpeggio staggers notes, Rumble filters noise and Pulses repeats a short sound.
 * Everything but the songs then passes through Finish, which fades and levels it, while Song
 * levels its own result and leaves the ends unfaded. No state is kept between calls; noise varies
 * by the seeds passed in.
 */
#include "tools/soundgen/Sounds.h"

#include <string_view>
#include <vector>

namespace soundgen {
namespace {

using Buffer = Synth::Buffer;
using Tone = Synth::Tone;
using Wave = Synth::Wave;

// Must stay outside the notes the songs use, the lowest of which is -28, or that note would fall
// silent.
constexpr int kRest = -100;

// Attack and vibrato keep Tone's defaults, 0.005 s and none; callers wanting others set them on
// the result before rendering.
Tone Make(Wave wave, float startHz, float endHz, float seconds, float decay, float volume = 0.5f) {
    Tone t;
    t.wave = wave;
    t.startHz = startHz;
    t.endHz = endHz;
    t.seconds = seconds;
    t.decay = decay;
    t.volume = volume;
    return t;
}

Buffer Kick() { return Synth::Render(Make(Wave::Sine, 150, 45, 0.25f, 0.08f, 0.9f)); }
Buffer Snare(std::uint32_t seed) {
    Buffer b = Synth::Render(Make(Wave::Noise, 8000, 8000, 0.2f, 0.05f, 0.5f), seed);
    Synth::Mix(b, Synth::Render(Make(Wave::Triangle, 220, 160, 0.1f, 0.04f, 0.4f)));
    return b;
}
Buffer Hat(std::uint32_t seed) { return Synth::Render(Make(Wave::Noise, 11000, 11000, 0.05f, 0.015f, 0.2f), seed); }

// A looping song: the melody in eighths and the bass in quarters (semitones from A4, kRest for
// none), the drums one letter an eighth (k kick, s snare, h hat, . nothing); each pattern
// repeats to fill `bars` bars of 4/4. The length is exact, so the loop has no seam.
Buffer Song(float bpm, int bars, const std::vector<int>& melody, Wave lead, const std::vector<int>& bass,
            std::string_view drums) {
    // A quarter lasts 60 / bpm seconds and an eighth half of that: at 112 bpm about 0.268 s, so 4
    // bars of 8 eighths run about 8.57 s.
    const float eighth = 30.0f / bpm;
    const int eighths = bars * 8;
    Buffer out = Synth::Silence(eighth * static_cast<float>(eighths));
    for (int i = 0; i < eighths; ++i) {
        const float at = eighth * static_cast<float>(i);
        // The index wraps, so 16 notes play twice over 32 eighths. Melody, bass and drums must not
        // be empty, as the remainder by a zero size is undefined.
        const int note = melody[static_cast<std::size_t>(i) % melody.size()];
        if (note != kRest) {
            Tone t = Make(lead, Synth::Note(note), Synth::Note(note), eighth * 0.95f, eighth * 0.8f, 0.22f);
            t.vibratoHz = 5.0f;
            Synth::Mix(out, Synth::Render(t), at);
        }
        if (i % 2 == 0) {
            const int b = bass[static_cast<std::size_t>(i / 2) % bass.size()];
            if (b != kRest)
                Synth::Mix(out, Synth::Render(Make(Wave::Triangle, Synth::Note(b), Synth::Note(b), eighth * 1.9f, eighth * 1.5f, 0.35f)), at);
        }
        // A seed of its own for each step keeps repeated snares and hats from sounding identical,
        // yet the same in every run.
        const auto seed = static_cast<std::uint32_t>(i + 7);
        switch (drums[static_cast<std::size_t>(i) % drums.size()]) {
            case 'k': Synth::Mix(out, Kick(), at); break;
            case 's': Synth::Mix(out, Snare(seed), at); break;
            case 'h': Synth::Mix(out, Hat(seed), at); break;
            default: break;
        }
    }
    // What rings past the end wraps round to the start, as it would when the loop plays again.
    const std::size_t length = static_cast<std::size_t>(eighth * static_cast<float>(eighths) * Synth::kRate);
    // Mix may have grown `out` beyond `length`, which is computed as Silence does, so `out` is
    // never shorter. Levelling comes after this folding because the added samples can raise the
    // peak.
    for (std::size_t i = length; i < out.size(); ++i) out[i - length] += out[i];
    out.resize(length);
    Synth::Normalize(out, 0.7f);
    return out;
}

// A rising run of notes (rewards, power-ups, the win jingle).
Buffer Arpeggio(const std::vector<int>& notes, float step, Wave wave, float ring = 0.25f) {
    // Each voice lasts `step + ring`, so it sounds on under the next ones. For the coin, two notes
    // 0.06 s apart with a ring of 0.15 s end at 0.06 + 0.06 + 0.15 = 0.27 s.
    Buffer out;
    for (std::size_t i = 0; i < notes.size(); ++i)
        Synth::Mix(out, Synth::Render(Make(wave, Synth::Note(notes[i]), Synth::Note(notes[i]), step + ring, ring, 0.4f)),
                   step * static_cast<float>(i));
    return out;
}

// Filtered noise: whooshes, splashes, rumbles and crashes.
Buffer Rumble(float seconds, float cutoff, float decay, std::uint32_t seed, float attack = 0.005f, float hz = 9000.0f) {
    // `hz` is how often Render draws a new random value, `cutoff` what the filter leaves of it
    // afterwards. A decay of 0 holds the level steady, as in the rope and fly loops.
    Tone t = Make(Wave::Noise, hz, hz, seconds, decay, 0.8f);
    t.attack = attack;
    Buffer b = Synth::Render(t, seed);
    Synth::LowPass(b, cutoff);
    return b;
}

// A loop that repeats `pulse` every `period` seconds for `seconds`.
Buffer Pulses(const Buffer& pulse, float period, float seconds) {
    Buffer out = Synth::Silence(seconds);
    // The small margin stops rounding in the running sum from adding a pulse right at the end:
    // 0.25 s in 1 s gives starts at 0, 0.25, 0.5 and 0.75. `period` must be above 0 or the loop
    // never ends.
    for (float at = 0.0f; at + 1e-4f < seconds; at += period) Synth::Mix(out, pulse, at);
    out.resize(static_cast<std::size_t>(seconds * Synth::kRate));
    return out;
}

Buffer Finish(Buffer b, float peak = 0.8f) {
    // Fading comes first, so a peak sitting in the faded ends does not count and the clip still
    // reaches `peak`.
    Synth::FadeEnds(b, 0.004f);
    Synth::Normalize(b, peak);
    return b;
}

}  // namespace

std::map<std::string, Buffer> Sounds::All() {
    std::map<std::string, Buffer> out;
    // Music: the lobby, two level tracks, the win music. C major and A minor, chip-tune leads.
    out["Music/Lobby"] = Song(112, 4, {3, 7, 10, 7, 12, 10, 7, 5, 3, 5, 7, 3, 0, kRest, 3, kRest}, Wave::Triangle,
                              {-21, -14, -16, -19}, "k.h.s.h.");
    out["Music/LevelA"] = Song(136, 4, {0, 3, 7, 3, 10, 7, 3, 7, 0, 3, 8, 3, 12, 8, 7, 3}, Wave::Square,
                               {-24, -24, -21, -21, -28, -28, -26, -26}, "khshkhsh");
    out["Music/LevelB"] = Song(144, 4, {7, kRest, 7, 10, 12, 10, 7, 5, 3, kRest, 3, 5, 7, 5, 3, 0}, Wave::Saw,
                               {-17, -17, -14, -14, -21, -21, -19, -19}, "khshkkshk.shkhsh");
    out["Ui/Win"] = Finish(Arpeggio({3, 7, 10, 15, 10, 15, 19}, 0.14f, Wave::Square, 0.4f));

    // Interface and results.
    out["Ui/Click"] = Finish(Synth::Render(Make(Wave::Square, 1400, 900, 0.06f, 0.02f)));
    out["Ui/Reward"] = Finish(Arpeggio({15, 19, 22, 27}, 0.07f, Wave::Triangle));
    out["Ui/Spin"] = Finish(Pulses(Synth::Render(Make(Wave::Square, 2200, 1800, 0.02f, 0.008f)), 0.09f, 2.0f), 0.5f);
    out["Ui/Revive"] = Finish(Synth::Render([] {
        Tone t = Make(Wave::Sine, 300, 1200, 0.6f, 0.5f);
        t.vibratoHz = 9.0f;
        return t;
    }()));
    out["Ui/Lose"] = Finish(Arpeggio({7, 6, 5, 4, -5}, 0.22f, Wave::Triangle, 0.35f));
    out["Ui/OverTime"] = Finish(Pulses(Synth::Render(Make(Wave::Square, 880, 880, 0.12f, 0.08f)), 0.25f, 1.0f));

    // Footsteps (a loop of two steps) and the body impacts.
    out["Actions/Footsteps"] = Finish(Pulses(Rumble(0.08f, 900, 0.025f, 3), 0.28f, 0.56f), 0.5f);
    for (int i = 0; i < 3; ++i) {
        // Later thuds are brighter above and deeper below: the cutoff goes 500, 750, 1000 Hz while
        // the sine starts at 120, 105, 90 Hz.
        Buffer thud = Rumble(0.25f, 500.0f + 250.0f * static_cast<float>(i), 0.06f, static_cast<std::uint32_t>(11 + i));
        Synth::Mix(thud, Synth::Render(Make(Wave::Sine, 120.0f - 15.0f * static_cast<float>(i), 50, 0.2f, 0.06f, 0.8f)));
        out["Impact/Body" + std::to_string(i + 1)] = Finish(thud);
    }

    // The heroes' one-shot sounds.
    out["Actions/ChangeHero"] = Finish(Synth::Render([] {
        Tone t = Make(Wave::Saw, 200, 1600, 0.45f, 0.4f);
        t.vibratoHz = 14.0f;
        return t;
    }()));
    out["Actions/Coin"] = Finish(Arpeggio({23, 28}, 0.06f, Wave::Square, 0.15f));
    {
        Buffer b = Rumble(0.6f, 1200, 0.25f, 21);
        Synth::Mix(b, Pulses(Synth::Render(Make(Wave::Sine, 500, 250, 0.08f, 0.04f, 0.4f)), 0.12f, 0.5f));
        out["Actions/Drown"] = Finish(b);
    }
    out["Actions/Ice"] = Finish(Arpeggio({27, 31, 34, 39}, 0.04f, Wave::Sine, 0.3f));
    out["Actions/PowerUp"] = Finish(Synth::Render(Make(Wave::Square, 300, 1500, 0.35f, 0.3f)));
    {
        Buffer b = Synth::Render(Make(Wave::Sine, 200, 700, 0.3f, 0.25f));
        Synth::Mix(b, Rumble(0.3f, 3000, 0.1f, 23), 0.0f, 0.5f);
        out["Actions/JumpBoxing"] = Finish(b);
    }
    {
        Buffer b = Rumble(0.15f, 1500, 0.04f, 25);
        Synth::Mix(b, Kick(), 0.0f, 0.8f);
        out["Actions/PunchBody"] = Finish(b);
    }
    {
        Buffer b = Rumble(0.2f, 700, 0.05f, 27);
        Synth::Mix(b, Synth::Render(Make(Wave::Square, 90, 60, 0.15f, 0.05f, 0.5f)));
        out["Actions/PunchWall"] = Finish(b);
    }
    {
        Buffer b = Rumble(0.8f, 2500, 0.25f, 29);
        // The five bits of debris start at 0.08 to 0.4 s and last 0.15 s, so they end within the
        // 0.8 s crash and do not lengthen it.
        for (int i = 0; i < 5; ++i)
            Synth::Mix(b, Rumble(0.15f, 4000, 0.04f, static_cast<std::uint32_t>(31 + i)), 0.08f * static_cast<float>(i + 1), 0.6f);
        out["Actions/WallBreak"] = Finish(b);
    }
    {
        Buffer b = Rumble(1.4f, 300, 0.5f, 37);
        Synth::Mix(b, Rumble(0.25f, 6000, 0.05f, 39), 0.0f, 0.9f);
        out["Actions/Thunder"] = Finish(b);
    }
    out["Actions/FinishHim"] = Finish(Arpeggio({-5, -5, 0}, 0.18f, Wave::Saw, 0.3f));

    // The action loops: each exactly a whole number of its pulses, faded at the seam.
    out["Actions/RopeLoop"] = Finish(Rumble(1.0f, 1800, 0.0f, 41, 0.0f, 5000.0f), 0.35f);
    out["Actions/ClimbLoop"] = Finish(Pulses(Rumble(0.1f, 2500, 0.03f, 43), 0.25f, 1.0f), 0.5f);
    out["Actions/FlyLoop"] = Finish(Rumble(1.0f, 900, 0.0f, 45, 0.0f, 7000.0f), 0.4f);
    {
        Buffer b = Pulses(Rumble(0.3f, 1300, 0.12f, 47, 0.05f), 0.5f, 1.0f);
        out["Actions/SwimLoop"] = Finish(b, 0.5f);
    }
    // Eight shots: 8 × 0.12 s = 0.96 s, so the gap across the seam equals the others.
    out["Actions/GunShotLoop"] = Finish(Pulses(Rumble(0.08f, 5000, 0.02f, 49), 0.12f, 0.96f), 0.6f);
    return out;
}

}  // namespace soundgen
