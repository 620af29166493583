/*
 * Takes a snapshot of the process's memory: heap bytes from the allocator or AddressSanitizer,
 * chosen at compile time, and resident sizes from the kernel's status file. A figure that can't be
 * obtained reads as 0.
 */
#include "engine/core/MemoryUse.h"

#include <cstddef>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_UNDER_ASAN 1
#endif
#endif

#if defined(ENGINE_UNDER_ASAN)
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's sanitizer runtime has the function but ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::size_t StatusBytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Comparing the colon too keeps a longer field name with the same start from matching.
        if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
        try {
            // stoull skips the leading blanks and stops at the unit: "1234 kB" gives 1234 * 1024 =
            // 1263616.
            return static_cast<std::size_t>(std::stoull(line.substr(name.size() + 1))) * 1024;
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

std::size_t HeapBytes() {
#if defined(ENGINE_UNDER_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps directly are counted only in hblkhd, so both are summed.
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

}  // namespace

MemoryUse MemoryUse::Now() {
    MemoryUse use;
    use.heapBytes = HeapBytes();
    use.residentBytes = StatusBytes("VmRSS");
    use.peakResidentBytes = StatusBytes("VmHWM");
    return use;
}

}  // namespace engine
