#include "engine/routine/RoutineFrameHeap.h"

#include <new>

#include "engine/core/BlockReuse.h"

namespace engine {

namespace {

constexpr int kClasses = 8;

// Classes of 64 B << k; larger frames come and go with the system heap. Never destroyed: frames
// of routines still alive at exit are given back after every static object went. Every class
// gets its first slab (32 frames, at most 64 KB) at once, about 250 KB in all, so a kind of
// routine that first starts in the middle of a race does not reach for the system heap there.
BlockReuse& Frames() {
    static BlockReuse* frames = [] {
        auto* heap = new BlockReuse(64, kClasses, 32, 64 * 1024);
        for (int c = 0; c < kClasses; ++c) heap->Give(heap->Take(c), c);
        return heap;
    }();
    return *frames;
}

}  // namespace

void* RoutineFrameHeap::Take(std::size_t bytes) {
    const int sizeClass = Frames().ClassOf(bytes);
    return sizeClass < 0 ? ::operator new(bytes) : Frames().Take(sizeClass);
}

void RoutineFrameHeap::Give(void* frame, std::size_t bytes) noexcept {
    if (!frame) return;
    const int sizeClass = Frames().ClassOf(bytes);
    if (sizeClass < 0) ::operator delete(frame);
    else Frames().Give(frame, sizeClass);
}

void RoutineFrameHeap::Trim() { Frames().Trim(true); }

}  // namespace engine
