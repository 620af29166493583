/*
 * Builds the table of sounds by name: it starts from what Music::All returns and adds the effects,
 * so an effect stored under a name already present would replace that clip. Effects are recipes
 * over one shared, constant synthesiser: Make fills a Tone, kFx.Render turns it into samples, and
 * Arpeggio, Rumble and Pulses layer or repeat the results. Finish comes last for each effect,
 * because it fades, levels and wraps the buffer as a mono clip. The noise seeds are fixed numbers,
 * so the same samples come out on every run.
 */
#include "tools/soundgen/Sounds.h"

#include <string>
#include <vector>

#include "tools/soundgen/Music.h"

namespace soundgen {
namespace {

using Buffer = Synth::Buffer;
using Tone = Synth::Tone;
using Wave = Synth::Wave;

// Attack, vibrato and release keep Tone's defaults; a caller that needs others changes the
// returned Tone before rendering it.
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

const Synth kFx(Synth::kEffectsRate);

Buffer Kick() { return kFx.Render(Make(Wave::Sine, 150, 45, 0.25f, 0.08f, 0.9f)); }

// A rising run of notes (rewards, power-ups).
Buffer Arpeggio(const std::vector<int>& notes, float step, Wave wave, float ring = 0.25f) {
    // Each note lasts step + ring and starts one step after the last, so neighbours overlap by
    // `ring`. Four notes with step 0.07 and ring 0.25 start at 0 to 0.21 s and end at 0.53 s.
    Buffer out;
    for (std::size_t i = 0; i < notes.size(); ++i)
        kFx.Mix(out, kFx.Render(Make(wave, Synth::Note(notes[i]), Synth::Note(notes[i]), step + ring, ring, 0.4f)),
                step * static_cast<float>(i));
    return out;
}

// Filtered noise: whooshes, splashes, rumbles and crashes.
Buffer Rumble(float seconds, float cutoff, float decay, std::uint32_t seed, float attack = 0.005f, float hz = 9000.0f) {
    // For noise the pitch is how often a new random value is drawn: 9000 Hz at 22050 samples a
    // second holds each value for two or three samples.
    Tone t = Make(Wave::Noise, hz, hz, seconds, decay, 0.8f);
    t.attack = attack;
    Buffer b = kFx.Render(t, seed);
    kFx.LowPass(b, cutoff);
    return b;
}

// A loop that repeats `pulse` every `period` seconds for `seconds`.
Buffer Pulses(const Buffer& pulse, float period, float seconds) {
    Buffer out = kFx.Silence(seconds);
    // The small margin keeps rounding in the summed `at` from adding a pulse at the very end: a
    // period of 0.25 over 1 s gives pulses at 0, 0.25, 0.5 and 0.75 only.
    for (float at = 0.0f; at + 1e-4f < seconds; at += period) kFx.Mix(out, pulse, at);
    // Mix grows the buffer when the last pulse runs past the end, so it is cut back to the loop's
    // exact length.
    out.resize(static_cast<std::size_t>(seconds * static_cast<float>(kFx.rate())));
    return out;
}

// A mono effect, its ends faded so it never clicks (its level is set when it is written).
Clip Finish(Buffer b) {
    // Faded before it is levelled, so the peak is measured on the samples that stay. At 22050 Hz,
    // 4 ms is 88 samples at each end.
    kFx.FadeEnds(b, 0.004f);
    Synth::Normalize(b, 0.8f);
    Clip clip;
    clip.category = Category::Effect;
    clip.rate = kFx.rate();
    clip.channels.push_back(std::move(b));
    return clip;
}

// The footstep loop: two steps, each a short thud; `variant` changes the ground's colour.
Buffer Footsteps(int variant) {
    const auto v = static_cast<float>(variant);
    // Variants 0, 1 and 2 get cutoffs of 900, 780 and 660 Hz, and seeds 3, 20 and 37 so that their
    // noise differs too.
    return Pulses(Rumble(0.08f, 900.0f - 120.0f * v, 0.025f + 0.004f * v, static_cast<std::uint32_t>(3 + 17 * variant)), 0.28f, 0.56f);
}

Buffer PunchBody(int variant) {
    Buffer b = Rumble(0.15f, 1500.0f - 250.0f * static_cast<float>(variant), 0.04f, static_cast<std::uint32_t>(25 + 13 * variant));
    // The kick outlasts the 0.15 s of noise, so Mix lengthens the buffer; variant 2 plays it 1.16
    // times higher and shorter.
    kFx.Mix(b, Synth::Pitched(Kick(), 1.0f + 0.08f * static_cast<float>(variant)), 0.0f, 0.8f);
    return b;
}

Buffer PunchWall(int variant) {
    Buffer b = Rumble(0.2f, 700.0f + 200.0f * static_cast<float>(variant), 0.05f, static_cast<std::uint32_t>(27 + 13 * variant));
    kFx.Mix(b, kFx.Render(Make(Wave::Square, 90.0f + 12.0f * static_cast<float>(variant), 60, 0.15f, 0.05f, 0.5f)));
    return b;
}

// The name of a sound's n-th variant: the first keeps the plain name.
std::string Variant(const std::string& name, int n) { return n == 0 ? name : name + std::to_string(n + 1); }

}  // namespace

std::map<std::string, Clip> Sounds::All() {
    std::map<std::string, Clip> out = Music::All();

    // Interface and results.
    out["Ui/Click"] = Finish(kFx.Render(Make(Wave::Square, 1400, 900, 0.06f, 0.02f)));
    // Semitones from A4: 15 is about 1047 Hz, and 27 is an octave above it.
    out["Ui/Reward"] = Finish(Arpeggio({15, 19, 22, 27}, 0.07f, Wave::Triangle));
    out["Ui/Spin"] = Finish(Pulses(kFx.Render(Make(Wave::Square, 2200, 1800, 0.02f, 0.008f)), 0.09f, 2.0f));
    // Make takes no vibrato, so a lambda called on the spot sets it on the Tone.
    out["Ui/Revive"] = Finish(kFx.Render([] {
        Tone t = Make(Wave::Sine, 300, 1200, 0.6f, 0.5f);
        t.vibratoHz = 9.0f;
        return t;
    }()));
    out["Ui/OverTime"] = Finish(Pulses(kFx.Render(Make(Wave::Square, 880, 880, 0.12f, 0.08f)), 0.25f, 1.0f));

    // Sounds heard again and again come in variants, so repeats don't machine-gun.
    for (int v = 0; v < 3; ++v) out[Variant("Actions/Footsteps", v)] = Finish(Footsteps(v));
    for (int i = 0; i < 3; ++i) {
        Buffer thud = Rumble(0.25f, 500.0f + 250.0f * static_cast<float>(i), 0.06f, static_cast<std::uint32_t>(11 + i));
        kFx.Mix(thud, kFx.Render(Make(Wave::Sine, 120.0f - 15.0f * static_cast<float>(i), 50, 0.2f, 0.06f, 0.8f)));
        // Numbered from 1, unlike Variant, which leaves the first name plain.
        out["Impact/Body" + std::to_string(i + 1)] = Finish(thud);
    }
    const std::vector<std::vector<int>> coins = {{23, 28}, {24, 28}, {23, 27}};
    for (int v = 0; v < 3; ++v)
        out[Variant("Actions/Coin", v)] = Finish(Arpeggio(coins[static_cast<std::size_t>(v)], 0.06f, Wave::Square, 0.15f));
    for (int v = 0; v < 3; ++v) out[Variant("Actions/PunchBody", v)] = Finish(PunchBody(v));
    for (int v = 0; v < 2; ++v) out[Variant("Actions/PunchWall", v)] = Finish(PunchWall(v));

    // The heroes' one-shot sounds.
    out["Actions/ChangeHero"] = Finish(kFx.Render([] {
        Tone t = Make(Wave::Saw, 200, 1600, 0.45f, 0.4f);
        t.vibratoHz = 14.0f;
        return t;
    }()));
    {
        Buffer b = Rumble(0.6f, 1200, 0.25f, 21);
        // Pulses start at 0, 0.12, 0.24, 0.36 and 0.48 s, the last one cut off at 0.5 s.
        kFx.Mix(b, Pulses(kFx.Render(Make(Wave::Sine, 500, 250, 0.08f, 0.04f, 0.4f)), 0.12f, 0.5f));
        out["Actions/Drown"] = Finish(b);
    }
    out["Actions/Ice"] = Finish(Arpeggio({27, 31, 34, 39}, 0.04f, Wave::Sine, 0.3f));
    out["Actions/PowerUp"] = Finish(kFx.Render(Make(Wave::Square, 300, 1500, 0.35f, 0.3f)));
    {
        Buffer b = kFx.Render(Make(Wave::Sine, 200, 700, 0.3f, 0.25f));
        kFx.Mix(b, Rumble(0.3f, 3000, 0.1f, 23), 0.0f, 0.5f);
        out["Actions/JumpBoxing"] = Finish(b);
    }
    {
        Buffer b = Rumble(0.8f, 2500, 0.25f, 29);
        // Five bursts from 0.08 to 0.4 s, each with its own seed; the last ends at 0.55 s, inside
        // the 0.8 s crash.
        for (int i = 0; i < 5; ++i)
            kFx.Mix(b, Rumble(0.15f, 4000, 0.04f, static_cast<std::uint32_t>(31 + i)), 0.08f * static_cast<float>(i + 1), 0.6f);
        out["Actions/WallBreak"] = Finish(b);
    }
    {
        Buffer b = Rumble(1.4f, 300, 0.5f, 37);
        kFx.Mix(b, Rumble(0.25f, 6000, 0.05f, 39), 0.0f, 0.9f);
        out["Actions/Thunder"] = Finish(b);
    }
    out["Actions/FinishHim"] = Finish(Arpeggio({-5, -5, 0}, 0.18f, Wave::Saw, 0.3f));

    // The action loops: each exactly a whole number of its pulses, faded at the seam.
    out["Actions/RopeLoop"] = Finish(Rumble(1.0f, 1800, 0.0f, 41, 0.0f, 5000.0f));
    out["Actions/ClimbLoop"] = Finish(Pulses(Rumble(0.1f, 2500, 0.03f, 43), 0.25f, 1.0f));
    // A decay and an attack of 0 switch both envelopes off in Render, so the level stays even
    // through the loop.
    out["Actions/FlyLoop"] = Finish(Rumble(1.0f, 900, 0.0f, 45, 0.0f, 7000.0f));
    out["Actions/SwimLoop"] = Finish(Pulses(Rumble(0.3f, 1300, 0.12f, 47, 0.05f), 0.5f, 1.0f));
    // Eight periods of 0.12 s make 0.96 s, so the gap across the seam matches the others.
    out["Actions/GunShotLoop"] = Finish(Pulses(Rumble(0.08f, 5000, 0.02f, 49), 0.12f, 0.96f));
    return out;
}

}  // namespace soundgen
