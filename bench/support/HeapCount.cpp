/*
 * Replaces the C allocation calls with versions that bump a shared counter while a flag is on,
 * then forward to glibc. A HeapCount turns the flag on and its destructor turns it off. Flag and
 * counter are process-wide, so a second instance would zero the first one's count.
 */
#include "bench/support/HeapCount.h"

#include <atomic>
#include <cstddef>

// glibc's own entry points, which the replacements below forward to.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
}

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_blocks{0};

void CountOne() {
    if (g_counting.load(std::memory_order_relaxed)) g_blocks.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* malloc(std::size_t size) noexcept {
    CountOne();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    CountOne();
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) noexcept {
    CountOne();
    return __libc_realloc(block, size);
}
}

namespace bench_support {

HeapCount::HeapCount() {
    // Zeroed before counting starts, so no counted block is wiped.
    g_blocks = 0;
    g_counting = true;
}

HeapCount::~HeapCount() { g_counting = false; }

long HeapCount::Count() const { return g_blocks.load(); }

}  // namespace bench_support
