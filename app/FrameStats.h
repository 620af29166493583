#pragma once
#include <string>
#include <vector>

// Wall-clock frame times of a run, for --stats: median, 95th and 99th percentile.
class FrameStats {
public:
    // Room for `frames` entries, so recording never allocates before that.
    explicit FrameStats(int frames = 0);
    void Add(double seconds) { times_.push_back(seconds); }
    int count() const { return static_cast<int>(times_.size()); }
    // The p-th percentile (0 … 100, nearest rank) in milliseconds; 0 without frames.
    double PercentileMs(double p) const;
    // "frames 600, frame time median 4.10 ms, 95th percentile 6.32 ms, 99th percentile 8.00 ms"
    std::string Summary() const;

private:
    std::vector<double> times_;
};
