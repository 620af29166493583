#pragma once
#include <string>
#include <vector>

// Wall-clock frame times of a run, for --stats: median, 95th and 99th percentile, and the worst
// frame once the first kWarmUpFrames (shaders, first uploads) are behind.
class FrameStats {
public:
    // Room for `frames` entries, so recording never allocates before that.
    explicit FrameStats(int frames = 0);
    void Add(double seconds) { times_.push_back(seconds); }
    int count() const { return static_cast<int>(times_.size()); }
    // The p-th percentile (0 … 100, nearest rank) in milliseconds; 0 without frames.
    double PercentileMs(double p) const;
    // The longest frame from frame `first` (0-based) on, in milliseconds; 0 without one.
    double WorstMs(int first) const;
    // "frames 600, frame time median 4.10 ms, 95th percentile 6.32 ms, 99th percentile 8.00 ms,
    // worst 9.10 ms after frame 30"
    std::string Summary() const;

    static constexpr int kWarmUpFrames = 30;

private:
    std::vector<double> times_;
};
