#pragma once
#include <cstddef>

namespace engine {

// How much memory the process holds now, for soak runs and tools (Linux; zeros elsewhere).
struct MemoryUse {
    // Bytes the program has allocated and not yet freed. Under AddressSanitizer this is the
    // sanitizer's own count, which leaves out its quarantine of freed blocks.
    std::size_t heapBytes = 0;
    // Resident set now, and the most it has been since the process started.
    std::size_t residentBytes = 0;
    std::size_t peakResidentBytes = 0;

    static MemoryUse Now();
};

}  // namespace engine
