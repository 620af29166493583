#pragma once
#include <benchmark/benchmark.h>

namespace bench_support {

// Counts every heap block the process asks for (malloc, calloc, realloc: operator new and the
// C libraries alike) while an instance lives. Benchmarks only: the counting functions replace
// the C library's in the benchmark executables.
class HeapCount {
public:
    HeapCount();
    ~HeapCount();
    HeapCount(const HeapCount&) = delete;
    HeapCount& operator=(const HeapCount&) = delete;

    long Count() const;
};

// Times one `step()` per benchmark iteration and reports the heap blocks it asked for per
// iteration as the "heapBlocksPerFrame" counter.
template <class Step>
void TimeFramesCountingHeap(benchmark::State& state, Step&& step) {
    long blocks = 0;
    {
        HeapCount count;
        for (auto _ : state) step();
        blocks = count.Count();
    }
    state.counters["heapBlocksPerFrame"] =
        benchmark::Counter(static_cast<double>(blocks) / static_cast<double>(state.iterations()));
}

}  // namespace bench_support
