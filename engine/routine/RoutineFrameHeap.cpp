#include "engine/routine/RoutineFrameHeap.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>

namespace engine {

namespace {

struct KeptFrame {
    KeptFrame* next;
};

// Classes of 64 B << k; larger frames come and go with the system heap.
constexpr int kClasses = 8;
constexpr std::size_t kSmallest = 64;

constexpr std::size_t kFirstSlab = 8;  // frames in a class's first slab

std::mutex g_lock;
KeptFrame* g_kept[kClasses] = {};
std::size_t g_count[kClasses] = {};  // frames carved per class

int ClassOf(std::size_t bytes) {
    std::size_t size = kSmallest;
    for (int c = 0; c < kClasses; ++c, size <<= 1)
        if (bytes <= size) return c;
    return -1;
}

}  // namespace

void* RoutineFrameHeap::Take(std::size_t bytes) {
    const int sizeClass = ClassOf(bytes);
    if (sizeClass < 0) return ::operator new(bytes);
    std::lock_guard lock(g_lock);
    if (!g_kept[sizeClass]) {
        // A slab as large as all of this class's frames so far: the peak is reached in a few
        // steps. operator new's alignment holds for every frame, their sizes being multiples of it.
        const std::size_t size = kSmallest << sizeClass;
        const std::size_t count = std::max(kFirstSlab, g_count[sizeClass]);
        auto* slab = static_cast<std::byte*>(::operator new(size * count));
        g_count[sizeClass] += count;
        for (std::size_t i = count; i-- > 0;) {
            auto* frame = reinterpret_cast<KeptFrame*>(slab + i * size);
            frame->next = g_kept[sizeClass];
            g_kept[sizeClass] = frame;
        }
    }
    KeptFrame* frame = g_kept[sizeClass];
    g_kept[sizeClass] = frame->next;
    return frame;
}

void RoutineFrameHeap::Give(void* frame, std::size_t bytes) noexcept {
    if (!frame) return;
    const int sizeClass = ClassOf(bytes);
    if (sizeClass < 0) {
        ::operator delete(frame);
        return;
    }
    auto* kept = static_cast<KeptFrame*>(frame);
    std::lock_guard lock(g_lock);
    kept->next = g_kept[sizeClass];
    g_kept[sizeClass] = kept;
}

}  // namespace engine
