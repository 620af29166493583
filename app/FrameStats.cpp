/*
 * Keeps frame times in seconds, in recorded order, and converts to milliseconds on return.
 * Percentiles sort a copy, since WorstMs relies on that order to skip the first frames.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

FrameStats::FrameStats(int frames) { times_.reserve(static_cast<std::size_t>(std::max(frames, 0))); }

double FrameStats::PercentileMs(double p) const {
    if (times_.empty()) return 0.0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time that at least p % of the frames do not exceed.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    // With 10 frames, p = 95 gives rank ceil(9.5) = 10, so index 9. At p = 0 the rank is 0, and
    // subtracting 1 would wrap the unsigned index.
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)] * 1000.0;
}

double FrameStats::WorstMs(int first) const {
    // A run of 30 frames or fewer therefore shows a worst of 0 in Summary.
    if (first < 0 || first >= count()) return 0.0;
    return *std::max_element(times_.begin() + first, times_.end()) * 1000.0;
}

std::string FrameStats::Summary() const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %d, frame time median %.2f ms, 95th percentile %.2f ms, 99th percentile %.2f ms, worst %.2f ms "
                  "after frame %d",
                  count(), PercentileMs(50.0), PercentileMs(95.0), PercentileMs(99.0), WorstMs(kWarmUpFrames),
                  kWarmUpFrames);
    return line;
}
