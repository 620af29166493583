#include "engine/routine/RoutineFrameHeap.h"

#include <new>

#include "engine/core/BlockReuse.h"

namespace engine {

namespace {

// Classes of 64 B << k; larger frames come and go with the system heap. Never destroyed: frames
// of routines still alive at exit are given back after every static object went.
BlockReuse& Frames() {
    static BlockReuse* frames = new BlockReuse(64, 8, 8, 64 * 1024);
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

}  // namespace engine
