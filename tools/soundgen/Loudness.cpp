/*
 * Measures a clip with libebur128 and derives one gain for all its channels. Of yields the
 * measure, GainDb turns it into decibels, Apply scales the samples by them, and Meets judges a
 * measure against the same targets. No state is kept between calls, so a measure is out of date
 * once Apply has changed the clip.
 */
#include "tools/soundgen/Loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace soundgen {
namespace {

struct StateFree {
    void operator()(ebur128_state* s) const { ebur128_destroy(&s); }
};

}  // namespace

Loudness::Measure Loudness::Of(const Clip& clip) {
    Measure m;
    if (clip.channels.empty() || clip.channels[0].empty()) return m;
    const auto channels = static_cast<unsigned>(clip.channels.size());
    std::unique_ptr<ebur128_state, StateFree> state(
        ebur128_init(channels, static_cast<unsigned long>(clip.rate), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK));
    if (!state) throw std::runtime_error("loudness: cannot start a measurement");
    const std::size_t frames = clip.channels[0].size();
    // 400 ms in frames, 19200 at 48 kHz; a clip of 4800 frames is followed by 14400 frames of
    // zeros.
    const std::size_t block = static_cast<std::size_t>(clip.rate) * 2 / 5;
    std::vector<float> interleaved(std::max(frames, block) * channels, 0.0f);
    for (std::size_t i = 0; i < frames; ++i)
        for (unsigned c = 0; c < channels; ++c) interleaved[i * channels + c] = clip.channels[c][i];
    ebur128_add_frames_float(state.get(), interleaved.data(), interleaved.size() / channels);
    double lufs = 0.0;
    // Silence measures as minus infinity, so the finite default stays in place for later
    // arithmetic.
    if (ebur128_loudness_global(state.get(), &lufs) == EBUR128_SUCCESS && std::isfinite(lufs)) m.lufs = lufs;
    double peak = 0.0;
    for (unsigned c = 0; c < channels; ++c) {
        double p = 0.0;
        if (ebur128_true_peak(state.get(), c, &p) == EBUR128_SUCCESS) peak = std::max(peak, p);
    }
    if (peak > 0.0) m.truePeakDb = 20.0 * std::log10(peak);
    return m;
}

double Loudness::GainDb(const Measure& m, Category category, double ceilingDb) {
    // Without this, a silent effect would be given -16 + 70 = 54 dB.
    if (m.truePeakDb <= -100.0) return 0.0;
    // The smaller gain wins: an effect at -20 LUFS peaking at -3 dB wants 4 dB, but a -1 dB
    // ceiling allows 2.
    return std::min(Target(category) - m.lufs, ceilingDb - m.truePeakDb);
}

bool Loudness::Meets(const Measure& m, Category category) {
    const double target = Target(category);
    if (m.truePeakDb > kCeilingDbtp || m.lufs > target + 1.0) return false;
    return m.lufs >= target - 1.0 || m.truePeakDb >= kCeilingDbtp - 1.0;
}

void Loudness::Apply(Clip& clip, double gainDb) {
    const auto g = static_cast<float>(std::pow(10.0, gainDb / 20.0));
    for (auto& channel : clip.channels)
        for (float& x : channel) x *= g;
}

}  // namespace soundgen
