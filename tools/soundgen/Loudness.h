#pragma once
#include "tools/soundgen/Clip.h"

namespace soundgen {

// EBU R 128 measurements (libebur128) and the normalisation every shipped clip gets: music at
// -18 LUFS integrated, effects at -16 LUFS, neither above -1 dBTP true peak. A clip shorter
// than the 400 ms measuring block is measured as if followed by silence up to one block, so a
// click is judged by the energy a listener hears in that block.
class Loudness {
public:
    static constexpr double kMusicLufs = -18.0;
    static constexpr double kEffectLufs = -16.0;
    static constexpr double kCeilingDbtp = -1.0;

    struct Measure {
        double lufs = -70.0;  // integrated loudness; -70 for silence
        double truePeakDb = -100.0;
    };

    static double Target(Category category) { return category == Category::Music ? kMusicLufs : kEffectLufs; }
    static Measure Of(const Clip& clip);
    // Gain (dB) that brings the clip to its target without passing `ceilingDb`.
    static double GainDb(const Measure& m, Category category, double ceilingDb);
    static void Apply(Clip& clip, double gainDb);
    // Whether a measure is what its category asks: never above the ceiling, within 1 LU of
    // the target, or quieter only where the peak already sits within 1 dB of the ceiling (a lossy codec moves
    // the peaks of noisy sounds by about half a decibel).
    static bool Meets(const Measure& m, Category category);
};

}  // namespace soundgen
