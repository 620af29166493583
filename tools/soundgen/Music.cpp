/*
 * Composes the music as data and renders it to stereo clips. Each song function fills a Song with
 * sections of chords, phrases and drum patterns; Render walks them bar by bar with a running time,
 * while Sting plays a short list of notes in a song's key. Both turn scale steps into pitches
 * through Degree, build tones with Voice and place them in a Stereo mix. The melody has a mix of
 * its own until its echo is added, and a song's tail is folded back onto its start to make a loop.
 */
#include "tools/soundgen/Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace soundgen {
namespace {

using Buffer = Synth::Buffer;
using Tone = Synth::Tone;
using Wave = Synth::Wave;

// Both markers lie far below the steps the phrases use (the lowest is -4) and must be tested
// before a value reaches Degree, which would take them for very low notes.
constexpr int kRest = -100;  // no note on this step
constexpr int kHold = -101;  // the note before goes on

// A stereo mix being built.
struct Stereo {
    Buffer left, right;

    // Adds a mono voice at `at` seconds, panned -1 (left) … 1 (right) with equal power.
    void Add(const Synth& synth, const Buffer& b, float at, float gain, float pan) {
        // Maps the pan to an angle from 0 to a quarter turn. The squares of cosine and sine add up
        // to 1, so power stays even across the field: centre gives about 0.707 a side, -1 gives
        // left only.
        const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        synth.Mix(left, b, at, gain * std::cos(angle));
        synth.Mix(right, b, at, gain * std::sin(angle));
    }
};

// A chord by its scale degree (0 = the key's first degree); its triad is stacked in thirds of
// the scale, so every chord belongs to the key.
struct Section {
    int bars = 8;
    // Must not be empty, since the bar number is taken modulo its size; four chords over eight
    // bars play twice.
    std::vector<int> chords;  // one a bar, repeated
    // The melody in eighths, as scale steps above the bar's chord root (kRest, kHold); `lead`
    // plays on odd bars of a pair, `answer` on even ones, `cadence` on the section's last bar.
    std::vector<int> lead, answer, cadence;
    // Leaving this empty also thins the bass to two notes a bar.
    std::string_view drums = "";  // 16 steps a bar: k kick, s snare, h hat, o open hat, t tom
    // When empty, the last bar keeps the normal drums.
    std::string_view fill = "";   // the drums of the section's last bar
    int leadOctave = 0;
    bool pad = true, arp = false, bass = true;
    float leadGain = 1.0f;
};

// Plain data read by Render and Sting. The tempo must be above zero, because step lengths are
// found by dividing by it; Sting takes its timing from its arguments and reads only the key, the
// scale and the two waves.
struct Song {
    float bpm = 120.0f;
    int key = -9;  // semitones from A4 of the scale's first degree (-9 = C4)
    bool minor = false;
    Wave lead = Wave::Square;
    Wave arp = Wave::Triangle;
    std::vector<Section> sections;
};

// Turns a scale step, which may be negative or beyond one octave, into semitones from A4. In C
// major (key -9) step 7 is octave 1, index 0, giving 3, the C above; step -1 is octave -1, index
// 6, giving -9 - 12 + 11 = -10, the B below.
int Degree(const Song& song, int step) {
    static constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
    const auto& scale = song.minor ? kMinor : kMajor;
    // Rounds down for negative steps too. Plain division would put step -1 in octave 0 and leave
    // index -1, outside the table; step -7 still gives octave -1, index 0.
    const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    const int index = step - octave * 7;
    return song.key + octave * 12 + scale[static_cast<std::size_t>(index)];
}

Tone Voice(Wave wave, float hz, float seconds, float attack, float decay, float volume) {
    Tone t;
    t.wave = wave;
    // A steady pitch by default; a caller that wants a falling one lowers endHz afterwards, as the
    // kick and tom do.
    t.startHz = t.endHz = hz;
    t.seconds = seconds;
    t.attack = attack;
    t.decay = decay;
    t.volume = volume;
    // Short tones get a release in proportion: a 0.05 s hat has 0.015 s, and from about 0.17 s
    // upwards it is 0.05 s.
    t.release = std::min(0.05f, seconds * 0.3f);
    return t;
}

// Mixes one hit into `out` at `at` seconds. The seed reaches only the noise of snare and hats. A
// character without a case, such as the dot in the patterns, is a silent step.
void Drum(const Synth& s, Stereo& out, char hit, float at, std::uint32_t seed) {
    switch (hit) {
        case 'k': {
            Tone t = Voice(Wave::Sine, 140, 0.3f, 0.002f, 0.09f, 0.95f);
            t.endHz = 42;
            out.Add(s, s.Render(t), at, 1.0f, 0.0f);
            break;
        }
        case 's': {
            Buffer b = s.Render(Voice(Wave::Noise, 9000, 0.22f, 0.001f, 0.05f, 0.45f), seed);
            // Filtered before the 200 Hz body is mixed in, so only the noise is darkened.
            s.LowPass(b, 6000);
            s.Mix(b, s.Render(Voice(Wave::Triangle, 200, 0.12f, 0.001f, 0.04f, 0.4f)));
            out.Add(s, b, at, 0.8f, -0.12f);
            break;
        }
        case 'h':
        case 'o': {
            // Closed and open hats differ only in length and decay.
            Buffer b = s.Render(Voice(Wave::Noise, 15000, hit == 'h' ? 0.05f : 0.2f, 0.001f, hit == 'h' ? 0.012f : 0.07f, 0.18f), seed);
            out.Add(s, b, at, 0.7f, 0.35f);
            break;
        }
        case 't': {
            Tone t = Voice(Wave::Sine, 180, 0.3f, 0.002f, 0.12f, 0.7f);
            t.endHz = 90;
            out.Add(s, s.Render(t), at, 0.9f, -0.3f);
            break;
        }
        default: break;
    }
}

// A ping-pong echo on the lead: the first repeat on the left, the next on the right, and so
// on, fading by `feedback`; space without a reverb's cost.
void PingPong(Stereo& lead, std::size_t delay, float feedback, float wet) {
    const std::size_t n = std::min(lead.left.size(), lead.right.size());
    // The echo is built in separate buffers so that the dry melody is still unchanged while it is
    // being read. Both start silent, which is what the first `delay` frames keep.
    Buffer l(n, 0.0f), r(n, 0.0f);
    for (std::size_t i = delay; i < n; ++i) {
        // The input is folded to mono and enters on the left only; the right is fed from the left
        // and feeds it back. With feedback 0.35 a centred click of 1 returns as 1 left, 0.35
        // right, then about 0.12 left, before `wet` scales them.
        const float in = 0.5f * (lead.left[i - delay] + lead.right[i - delay]);
        l[i] = in + r[i - delay] * feedback;
        r[i] = l[i - delay] * feedback;
    }
    for (std::size_t i = 0; i < n; ++i) {
        lead.left[i] += l[i] * wet;
        lead.right[i] += r[i] * wet;
    }
}

Clip Render(const Song& song) {
    const Synth s(Synth::kMusicRate);
    // A beat lasts 60 / bpm seconds and an eighth half of that: at 96 bpm 0.3125 s, so a bar takes
    // 2.5 s and the lobby's 32 bars take 80 s.
    const float eighth = 30.0f / song.bpm;
    const float bar = eighth * 8.0f;
    int bars = 0;
    for (const Section& sec : song.sections) bars += sec.bars;
    const float length = bar * static_cast<float>(bars);

    Stereo mix, lead;
    // The four buffers start at one length, so the melody's mix lines up frame for frame with the
    // rest.
    mix.left = mix.right = lead.left = lead.right = s.Silence(length);
    float at = 0.0f;
    // Counts up on each drum step, silent ones included, so successive noise hits get different
    // seeds while each run repeats the same sequence.
    std::uint32_t seed = 1;
    for (const Section& sec : song.sections) {
        for (int b = 0; b < sec.bars; ++b, at += bar) {
            const int chord = sec.chords[static_cast<std::size_t>(b) % sec.chords.size()];
            const bool last = b == sec.bars - 1;
            if (sec.pad) {
                // Two slightly detuned voices a side, darkened: a soft, wide bed.
                for (int i = 0; i < 3; ++i) {
                    // Steps 0, 2 and 4 above the chord are its root, third and fifth, here an
                    // octave down.
                    const float hz = Synth::Note(Degree(song, chord + 2 * i) - 12);
                    for (int side = 0; side < 2; ++side) {
                        // The sides lie 0.4 % above and below the pitch: a 220 Hz note becomes
                        // about 219.1 and 220.9 Hz, which drift slowly against each other.
                        Tone t = Voice(Wave::Saw, hz * (side ? 1.004f : 0.996f), bar, bar * 0.25f, 0.0f, 0.07f);
                        // Replaces Voice's short release, which would cut the pad off abruptly at
                        // the bar line.
                        t.release = bar * 0.2f;
                        Buffer v = s.Render(t);
                        s.LowPass(v, 1400);
                        mix.Add(s, v, at, 1.0f, side ? 0.6f : -0.6f);
                    }
                }
            }
            if (sec.bass) {
                const float root = Synth::Note(Degree(song, chord) - 24);
                // Four scale steps above the root; it sounds on the seventh eighth of a bar and
                // leads into the next one.
                const float fifth = Synth::Note(Degree(song, chord + 4) - 24);
                for (int q = 0; q < 8; ++q) {
                    // Keeps eighths 0 and 4 only, so the fifth at 6 is not heard in a section
                    // without drums.
                    if (sec.drums.empty() && q % 4 != 0) continue;  // the intro's bass breathes
                    const float hz = q == 6 ? fifth : root;
                    mix.Add(s, s.Render(Voice(Wave::Triangle, hz, eighth * 0.9f, 0.004f, eighth * 1.2f, 0.5f)),
                            at + eighth * static_cast<float>(q), 1.0f, 0.0f);
                }
            }
            if (sec.arp) {
                // Root, third, fifth and octave in scale steps, climbed four times a bar in
                // sixteenths.
                static constexpr std::array<int, 4> kUpDown = {0, 2, 4, 7};
                for (int i = 0; i < 16; ++i) {
                    const int step = chord + kUpDown[static_cast<std::size_t>(i % 4)];
                    mix.Add(s, s.Render(Voice(song.arp, Synth::Note(Degree(song, step)), eighth * 0.5f, 0.002f, eighth * 0.3f, 0.12f)),
                            at + eighth * 0.5f * static_cast<float>(i), 1.0f, 0.45f);
                }
            }
            // The cadence takes precedence on the last bar. Without an answer the lead plays on
            // the other bars as well, and with no phrase at all the melody is silent.
            const std::vector<int>& phrase = last && !sec.cadence.empty() ? sec.cadence : (b % 2 == 0 || sec.answer.empty() ? sec.lead : sec.answer);
            for (std::size_t i = 0; i < phrase.size() && i < 8; ++i) {
                // A hold was already counted by the note before it; one that follows a rest or
                // opens a bar has no note to extend and stays silent.
                if (phrase[i] == kRest || phrase[i] == kHold) continue;
                // Counts the note's own eighth plus the holds after it, stopping at the bar line:
                // 4, kHold, 2 gives the first note two eighths. A note cannot be tied into the
                // next bar.
                std::size_t held = 1;
                while (i + held < phrase.size() && i + held < 8 && phrase[i + held] == kHold) ++held;
                // The missing 8 % leaves a small gap, so repeated notes are heard apart.
                const float seconds = eighth * static_cast<float>(held) * 0.92f;
                // Phrase steps count from the bar's chord, so one phrase moves with the harmony:
                // step 2 over chord 5 is step 7 of the scale. The octave shift is added in
                // semitones, after the scale lookup.
                Tone t = Voice(song.lead, Synth::Note(Degree(song, chord + phrase[i]) + 12 * sec.leadOctave), seconds, 0.01f,
                               seconds * 1.5f, 0.16f * sec.leadGain);
                t.vibratoHz = held > 1 ? 5.0f : 0.0f;
                // Goes to the melody's own mix, so that the echo below does not smear the chords,
                // bass or drums.
                lead.Add(s, s.Render(t), at + eighth * static_cast<float>(i), 1.0f, -0.15f);
            }
            const std::string_view drums = last && !sec.fill.empty() ? sec.fill : sec.drums;
            for (std::size_t i = 0; i < drums.size() && i < 16; ++i)
                Drum(s, mix, drums[i], at + eighth * 0.5f * static_cast<float>(i), ++seed);
        }
    }
    // Three sixteenths, about 0.47 s at 96 bpm, so the repeats fall on the rhythm grid at any
    // tempo.
    const auto delay = static_cast<std::size_t>(eighth * 1.5f * static_cast<float>(Synth::kMusicRate));
    PingPong(lead, delay, 0.35f, 0.3f);
    // Joined only now: the echo must be complete before the melody meets the other voices.
    s.Mix(mix.left, lead.left);
    s.Mix(mix.right, lead.right);

    // What rings past the end wraps round to the start, as it does when the loop plays again,
    // so the seam is inaudible.
    Clip clip;
    clip.category = Category::Music;
    clip.rate = Synth::kMusicRate;
    // The loop is as long as its bars, without the tail. The modulo below also folds a tail longer
    // than the whole loop.
    const auto frames = static_cast<std::size_t>(length * static_cast<float>(Synth::kMusicRate));
    for (Buffer* side : {&mix.left, &mix.right}) {
        for (std::size_t i = frames; i < side->size(); ++i) (*side)[i % frames] += (*side)[i];
        side->resize(frames);
        clip.channels.push_back(std::move(*side));
    }
    return clip;
}

// A short fanfare or fall: notes of `song`'s key, one every `step` seconds, then a held chord.
Clip Sting(const Song& song, const std::vector<int>& steps, float step, float ring) {
    const Synth s(Synth::kMusicRate);
    Stereo mix;
    // `steps` must hold at least one note, as its last one is read below. The win sting lasts 8 ×
    // 0.12 + 1.2 = 2.16 s; its last note starts at 0.84 s and ends at 2.04 s.
    const float total = step * static_cast<float>(steps.size()) + ring;
    mix.left = mix.right = s.Silence(total);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const bool lastNote = i + 1 == steps.size();
        // One and a half steps long, so each note overlaps the next and the line sounds joined.
        const float seconds = lastNote ? ring : step * 1.5f;
        const float hz = Synth::Note(Degree(song, steps[i]));
        mix.Add(s, s.Render(Voice(song.lead, hz, seconds, 0.005f, seconds * 0.6f, 0.3f)), step * static_cast<float>(i), 1.0f, -0.2f);
        // Doubles the note an octave higher, 10 ms late and on the other side, for width.
        mix.Add(s, s.Render(Voice(song.arp, hz * 2.0f, seconds, 0.005f, seconds * 0.4f, 0.12f)), step * static_cast<float>(i) + 0.01f, 1.0f, 0.3f);
    }
    // The closing chord is built on the last note, whichever degree that is, and starts together
    // with it.
    const int tonic = steps.back();
    for (int i = 0; i < 3; ++i) {
        Tone t = Voice(Wave::Saw, Synth::Note(Degree(song, tonic + 2 * i) - 12), ring, 0.02f, ring * 0.6f, 0.08f);
        Buffer v = s.Render(t);
        s.LowPass(v, 1800);
        mix.Add(s, v, step * static_cast<float>(steps.size() - 1), 1.0f, i == 1 ? 0.0f : (i == 0 ? -0.5f : 0.5f));
    }
    Clip clip;
    clip.category = Category::Music;
    clip.rate = Synth::kMusicRate;
    for (Buffer* side : {&mix.left, &mix.right}) {
        // A sting plays once, so its ends are faded to avoid clicks instead of being wrapped like
        // a loop's.
        s.FadeEnds(*side, 0.01f);
        clip.channels.push_back(std::move(*side));
    }
    return clip;
}

// The lobby: relaxed, C major at 96 beats a minute; the themes over I–vi–IV–V and a bridge.
Song Lobby() {
    Song song;
    song.bpm = 96;
    song.key = -9;
    song.lead = Wave::Triangle;
    song.arp = Wave::Sine;
    const std::vector<int> verse = {0, 5, 3, 4};
    const std::vector<int> bridge = {3, 4, 2, 5};
    // Fields left out keep Section's defaults, and those given must follow its declaration order.
    // The first section has no phrase or drums, so only pad, arpeggio and sparse bass play; the
    // last ends on chord 4, which leads back to chord 0 when the loop restarts.
    song.sections = {
        {.bars = 4, .chords = verse, .arp = true},
        {.bars = 8, .chords = verse, .lead = {4, kHold, 2, 4, 5, kHold, 4, kRest}, .answer = {2, kHold, 0, 2, 1, kHold, kRest, kRest},
         .cadence = {4, 2, 1, 0, kHold, kHold, kRest, kRest}, .drums = "k...h...s...h...", .fill = "k...h...s.s.s.h."},
        {.bars = 8, .chords = bridge, .lead = {7, kHold, 6, 4, kHold, 2, 4, kRest}, .answer = {5, 4, 2, kHold, 0, kHold, kRest, kRest},
         .cadence = {4, kHold, 3, 2, 1, kHold, kRest, kRest}, .drums = "k.h.h.k.s.h.h.h.", .fill = "k.h.s.h.s.s.t.t.", .arp = true},
        {.bars = 8, .chords = verse, .lead = {4, 5, 4, 2, 5, kHold, 7, kRest}, .answer = {2, 1, 0, 1, 2, kHold, kRest, kRest},
         .cadence = {4, 2, 1, -1, 0, kHold, kRest, kRest}, .drums = "k...h.h.s...h.h.", .fill = "k...h...s.t.t.t.", .leadOctave = 1,
         .arp = true, .leadGain = 0.8f},
        {.bars = 4, .chords = {0, 3, 1, 4}, .lead = {0, kHold, kHold, kHold, kRest, kRest, kRest, kRest}, .arp = true},
    };
    return song;
}

// The race: energetic, A minor at 132, i–VI–III–VII with a lifted chorus and a breakdown.
Song LevelA() {
    Song song;
    song.bpm = 132;
    song.key = 0;
    song.minor = true;
    song.lead = Wave::Square;
    const std::vector<int> verse = {0, 5, 2, 6};
    const std::vector<int> chorus = {5, 6, 0, 0};
    // Cadences count from the last bar's chord. The verse's eighth bar has chord 6, so its closing
    // 0 is step 6, which leaves it open; the chorus ends on chord 0, so its closing 0 is the key
    // note.
    song.sections = {
        {.bars = 4, .chords = verse, .drums = "k.......k.......", .arp = true},
        {.bars = 8, .chords = verse, .lead = {0, 2, 4, 2, 7, kHold, 4, 2}, .answer = {4, kHold, 2, 0, 1, 2, kRest, kRest},
         .cadence = {2, 1, 0, kHold, -1, 0, kRest, kRest}, .drums = "k.h.s.h.k.h.s.hh", .fill = "k.h.s.h.s.s.ssss", .arp = true},
        {.bars = 8, .chords = chorus, .lead = {7, kHold, 9, 7, 6, 4, 6, kHold}, .answer = {4, kHold, 2, 4, 6, kHold, kRest, 4},
         .cadence = {7, 6, 4, 2, 0, kHold, kRest, kRest}, .drums = "k.hkshh.k.hkshho", .fill = "k.hksh.sk.ssttts", .leadOctave = 0,
         .arp = true},
        {.bars = 4, .chords = {3, 4, 5, 6}, .lead = {0, kHold, kRest, 2, kHold, kRest, 4, kHold}, .drums = "k.......k...s...",
         .fill = "k...s...s.s.ssss", .pad = true, .arp = false},
        {.bars = 8, .chords = verse, .lead = {0, 2, 4, 7, 9, 7, 4, 2}, .answer = {4, 2, 4, 6, 7, kHold, kRest, kRest},
         .cadence = {2, 1, 0, kHold, -1, 0, kRest, kRest}, .drums = "k.hhs.h.k.hhs.hh", .fill = "k.h.s.h.s.s.ssss", .leadOctave = 1,
         .arp = true, .leadGain = 0.75f},
        {.bars = 8, .chords = chorus, .lead = {7, kHold, 9, 7, 6, 4, 6, kHold}, .answer = {4, 6, 7, 9, 11, kHold, kRest, kRest},
         .cadence = {7, 6, 4, 2, 0, kHold, kHold, kRest}, .drums = "k.hkshh.k.hkshho", .fill = "k.h.t.t.t.t.s.s.", .arp = true},
    };
    return song;
}

// The race's second track: bright, D major at 140, a driving bass and a call-and-answer chorus.
Song LevelB() {
    Song song;
    song.bpm = 140;
    song.key = -7;
    song.lead = Wave::Saw;
    song.arp = Wave::Square;
    const std::vector<int> verse = {0, 4, 5, 3};
    const std::vector<int> chorus = {3, 4, 0, 5};
    // Where the final chorus lifts the melody an octave, its gain drops from 0.8 to 0.6, so the
    // higher line does not stand out too much. Notes set between rests in the four-bar break last
    // one eighth and get no vibrato.
    song.sections = {
        {.bars = 4, .chords = verse, .drums = "k...k...k...k...", .arp = true},
        {.bars = 8, .chords = verse, .lead = {4, kHold, 4, 5, 4, 2, 0, kRest}, .answer = {2, 4, 5, 7, kHold, 5, 4, kRest},
         .cadence = {4, 2, 1, 0, kHold, kHold, kRest, kRest}, .drums = "k.h.s.h.k.k.s.h.", .fill = "k.h.s.h.s.sss.ss", .leadGain = 0.8f},
        {.bars = 8, .chords = chorus, .lead = {7, kHold, 7, 9, 7, kHold, 4, kHold}, .answer = {5, kHold, 4, 2, 4, kHold, kRest, kRest},
         .cadence = {7, 6, 5, 4, 2, kHold, kRest, kRest}, .drums = "k.hhs.hhk.hhs.ho", .fill = "k.hhs.hht.t.ttss", .arp = true,
         .leadGain = 0.8f},
        {.bars = 4, .chords = {5, 3, 4, 4}, .lead = {2, kRest, 4, kRest, 5, kRest, 7, kRest}, .drums = "k.......s.......",
         .fill = "k.k.s.k.s.s.ssss", .arp = true},
        {.bars = 8, .chords = verse, .lead = {4, 5, 4, 2, 4, 5, 7, kRest}, .answer = {9, kHold, 7, 5, 4, kHold, kRest, kRest},
         .cadence = {4, 2, 1, 0, kHold, kHold, kRest, kRest}, .drums = "k.hhs.h.k.k.s.hh", .fill = "k.h.s.h.s.sss.ss", .arp = true,
         .leadGain = 0.8f},
        {.bars = 8, .chords = chorus, .lead = {7, kHold, 7, 9, 7, kHold, 4, kHold}, .answer = {9, 7, 5, 4, 5, kHold, kRest, kRest},
         .cadence = {7, 5, 4, 2, 0, kHold, kHold, kRest}, .drums = "k.hhs.hhk.hhs.ho", .fill = "k.t.t.t.s.s.s.s.", .leadOctave = 1,
         .arp = true, .leadGain = 0.6f},
    };
    return song;
}

// The boss duel: tense, E minor at 150, toms and an ostinato over i–VI and the leading V.
Song Duel() {
    Song song;
    song.bpm = 150;
    song.key = -5;
    song.minor = true;
    song.lead = Wave::Saw;
    song.arp = Wave::Square;
    // In this scale chord 4 is a minor triad: steps 4, 6 and 8 lie 7, 10 and 14 semitones above
    // the key note.
    const std::vector<int> riff = {0, 0, 5, 4};
    const std::vector<int> climb = {0, 2, 3, 4};
    // The opening toms count as drums, so the bass runs in full eighths from the first bar. The
    // first riff's cadence falls from 0 to -4 over chord 4, which is steps 4 down to 0, and so
    // lands on the key note. Changing a section's bars or chords moves where its cadence ends.
    song.sections = {
        {.bars = 4, .chords = {0, 0, 5, 4}, .drums = "t...t...t...t.t.", .pad = true, .arp = true},
        {.bars = 8, .chords = riff, .lead = {0, kHold, 1, 2, kHold, 1, 0, -1}, .answer = {0, kHold, kHold, kRest, 4, 3, 2, 1},
         .cadence = {0, -1, -2, -3, -4, kHold, kRest, kRest}, .drums = "k.t.s.t.k.k.s.tt", .fill = "k.t.s.t.t.t.tttt", .arp = true,
         .leadGain = 0.7f},
        {.bars = 8, .chords = climb, .lead = {4, kHold, 3, 4, 5, kHold, 4, 3}, .answer = {2, kHold, 1, 2, 3, kHold, 4, kRest},
         .cadence = {4, 5, 6, 7, kHold, kHold, kRest, kRest}, .drums = "k.hks.hkk.hks.hh", .fill = "k.s.s.s.t.t.t.tt", .arp = true,
         .leadGain = 0.7f},
        {.bars = 4, .chords = {5, 5, 4, 4}, .lead = {7, kHold, kHold, kHold, 6, kHold, kHold, kHold}, .drums = "t..t..t.t..t..t.",
         .fill = "t.t.t.t.s.s.ssss", .arp = true, .leadGain = 0.7f},
        {.bars = 8, .chords = riff, .lead = {7, kHold, 8, 9, kHold, 8, 7, 6}, .answer = {7, kHold, kHold, kRest, 11, 10, 9, 8},
         .cadence = {7, 6, 5, 4, 3, kHold, kRest, kRest}, .drums = "k.t.s.tkk.k.s.tt", .fill = "k.t.s.t.t.t.tttt", .arp = true,
         .leadGain = 0.6f},
        {.bars = 8, .chords = climb, .lead = {4, 3, 4, 5, 4, 3, 2, 1}, .answer = {2, 1, 2, 3, 4, kHold, kRest, kRest},
         .cadence = {0, kHold, -1, kHold, -3, kHold, -4, kHold}, .drums = "k.hks.hkk.hks.hh", .fill = "t.t.t.t.t.t.tttt", .arp = true,
         .leadGain = 0.7f},
    };
    return song;
}

}  // namespace

// Renders the whole set afresh on each call, keyed by clip name. Levels stay as mixed, with no
// loudness gain applied here.
std::map<std::string, Clip> Music::All() {
    std::map<std::string, Clip> out;
    out["Music/Lobby"] = Render(Lobby());
    out["Music/LevelA"] = Render(LevelA());
    out["Music/LevelB"] = Render(LevelB());
    out["Music/Duel"] = Render(Duel());
    // The stings: a rising fanfare in C major for a win, a falling line in A minor for a loss.
    Song win = Lobby();
    // Only the key, scale and waves of the copied song matter here; its tempo and sections go
    // unused.
    win.lead = Wave::Square;
    win.arp = Wave::Triangle;
    // Step 14 is two octaves above the key note, so the fanfare ends on a high C.
    out["Music/Win"] = Sting(win, {0, 2, 4, 7, 4, 7, 9, 14}, 0.12f, 1.2f);
    Song lose = LevelA();
    lose.lead = Wave::Triangle;
    lose.arp = Wave::Sine;
    // Step -1 dips to the G below before the line settles on A; the slower 0.22 s step makes it
    // last 2.32 s.
    out["Music/Lose"] = Sting(lose, {4, 3, 2, 1, -1, 0}, 0.22f, 1.0f);
    return out;
}

}  // namespace soundgen
