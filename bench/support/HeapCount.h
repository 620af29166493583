#pragma once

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

}  // namespace bench_support
